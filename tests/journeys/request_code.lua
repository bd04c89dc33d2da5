-- The digest and the request code, as the Lua game calls them. MD5 by the RFC 1321 vectors.
local vectors = {
  [""] = "d41d8cd98f00b204e9800998ecf8427e",
  ["a"] = "0cc175b9c0f1b6a831c399e269772661",
  ["abc"] = "900150983cd24fb0d6963f7d28e17f72",
  ["message digest"] = "f96b697d7cb7938d525a2f31aaf161d0",
  ["abcdefghijklmnopqrstuvwxyz"] = "c3fcd3d76192e4007dfb496cca67e13b",
  ["ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"] = "d174ab98d277d9f5a5611c2c9f419d9f",
  [string.rep("1234567890", 8)] = "57edf4a22be3c955ac49da2e2107b67a",
}
for text, digest in pairs(vectors) do
  assert(CS.MD5Helper.EncryptString(text) == digest, text)
end
