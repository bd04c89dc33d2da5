#include "core/crypto/md5_helper.h"

#include <openssl/evp.h>

#include "base/error.h"

std::string MD5Helper::EncryptString(const std::string& str) {
  HOTFIX_STATIC(MD5Helper, EncryptString, str);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(str.data(), str.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    throw InvalidOperationError("the MD5 digest failed");
  }
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text += "0123456789abcdef"[digest[i] >> 4];
    text += "0123456789abcdef"[digest[i] & 15];
  }
  return text;
}
