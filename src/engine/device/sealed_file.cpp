/*
 * Keeps a map of secrets as one JSON text encrypted with AES-256-GCM. Write turns the map into
 * JSON, seals it under the install key and replaces the file; Read undoes this and returns an
 * empty map if the file is missing, does not open or is not valid JSON. Both obtain the key
 * through InstallKey, which creates it when there is none. There is no partial update, so a caller
 * changes one secret by reading the map, editing it and writing it all back.
 */
#include "engine/device/sealed_file.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <memory>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "engine/log.h"

namespace Engine::SealedFile {
namespace {

// The first bytes of a sealed file; also bound into the seal, so that a file of another format
// cannot pass for one.
constexpr std::string_view kMagic = "farm-sealed-1\n";
// These three sizes fix the file layout: a 14-byte magic, the nonce, the encrypted text, then the
// tag. Another value would leave existing files unreadable.
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string KeyFile(const std::string& folder) { return folder + "/install.key"; }
std::string SecretsFile(const std::string& folder) { return folder + "/secrets.sealed"; }

void MakeOwnerOnlyFolder(const std::string& folder) {
  Files::CreateFolders(folder);
  // Sets the mode even on a folder that already existed or was created with wider permissions.
  chmod(folder.c_str(), S_IRWXU);
}

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
    throw InvalidOperationError("the system gave no random bytes");
  }
  return bytes;
}

std::string InstallKey(const std::string& folder) {
  const std::string path = KeyFile(folder);
  if (Files::IsFile(path)) {
    std::string key = Files::ReadText(path);
    if (key.size() == kKeySize) return key;
    Log::Warning("the protected storage's key was damaged and was set aside: " +
                 Files::SetAside(path));
    // Whatever was sealed under the damaged key cannot be opened with the new one.
    if (Files::IsFile(SecretsFile(folder))) Files::SetAside(SecretsFile(folder));
  }
  MakeOwnerOnlyFolder(folder);
  std::string key = RandomBytes(kKeySize);
  Files::WriteAtomically(path, key, Files::Access::OwnerOnly);
  return key;
}

Cipher NewCipher() {
  // The deleter frees the context on every way out, exceptions included.
  Cipher cipher(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!cipher) throw InvalidOperationError("cannot start AES-GCM");
  return cipher;
}

auto* Data(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
auto* Data(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }
auto* Data(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string Seal(const std::string& key, const std::string& plain) {
  // A fresh nonce for each seal: GCM loses its protection if one repeats under the same key.
  const std::string nonce = RandomBytes(kNonceSize);
  std::string sealed(plain.size(), '\0');
  std::string tag(kTagSize, '\0');
  Cipher cipher = NewCipher();
  int length = 0;
  int tail = 0;
  // The steps depend on their order: cipher, nonce length, key and nonce, the magic as
  // authenticated but unencrypted data (null output), the text, and the tag, which exists only
  // after the final step. The chain stops at the first failure. GCM adds no padding, so the output
  // is as long as the text.
  const bool ok =
      EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
      EVP_EncryptInit_ex(cipher.get(), nullptr, nullptr, Data(key), Data(nonce)) == 1 &&
      EVP_EncryptUpdate(cipher.get(), nullptr, &length, Data(kMagic),
                        static_cast<int>(kMagic.size())) == 1 &&
      EVP_EncryptUpdate(cipher.get(), Data(sealed), &length, Data(plain),
                        static_cast<int>(plain.size())) == 1 &&
      EVP_EncryptFinal_ex(cipher.get(), Data(sealed) + length, &tail) == 1 &&
      EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, Data(tag)) == 1;
  if (!ok) throw InvalidOperationError("cannot seal the protected storage");
  return std::string(kMagic) + nonce + sealed + tag;
}

/// False when the file is not one that this key sealed.
bool Open(const std::string& key, const std::string& file, std::string& plain) {
  // The length test also keeps the subtraction below from wrapping. The least size is 14 + 12 + 16
  // = 42 bytes, so a 142-byte file holds 100 encrypted bytes.
  if (file.size() < kMagic.size() + kNonceSize + kTagSize || !file.starts_with(kMagic)) {
    return false;
  }
  const std::string nonce = file.substr(kMagic.size(), kNonceSize);
  const size_t sealedSize = file.size() - kMagic.size() - kNonceSize - kTagSize;
  const std::string sealed = file.substr(kMagic.size() + kNonceSize, sealedSize);
  std::string tag = file.substr(file.size() - kTagSize);
  // Filled before the tag is checked, so its content counts only when the function returns true.
  plain.assign(sealed.size(), '\0');
  Cipher cipher = NewCipher();
  int length = 0;
  int tail = 0;
  return EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
         EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
         EVP_DecryptInit_ex(cipher.get(), nullptr, nullptr, Data(key), Data(nonce)) == 1 &&
         EVP_DecryptUpdate(cipher.get(), nullptr, &length, Data(kMagic),
                           static_cast<int>(kMagic.size())) == 1 &&
         EVP_DecryptUpdate(cipher.get(), Data(plain), &length, Data(sealed),
                           static_cast<int>(sealed.size())) == 1 &&
         EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Data(tag)) == 1 &&
         EVP_DecryptFinal_ex(cipher.get(), Data(plain) + length, &tail) == 1;
}

}  // namespace

std::map<std::string, std::string> Read(const std::string& folder) {
  std::map<std::string, std::string> secrets;
  const std::string path = SecretsFile(folder);
  // Returns before InstallKey, so reading with nothing stored creates no key.
  if (!Files::IsFile(path)) return secrets;
  const std::string key = InstallKey(folder);
  std::string plain;
  try {
    if (Open(key, Files::ReadText(path), plain)) {
      const Json document = ParseJson(plain);
      for (const auto& [name, value] : document.items()) {
        // Entries that are not strings are skipped and the rest kept.
        if (value.is_string()) secrets[name] = value.get<std::string>();
      }
      return secrets;
    }
  } catch (const FormatError&) {
  }
  // A lost secret only means signing in again; a file that cannot be opened must not block that.
  Log::Warning("the protected storage could not be opened and was set aside: " +
               Files::SetAside(path));
  return {};
}

void Write(const std::string& folder, const std::map<std::string, std::string>& secrets) {
  const std::string key = InstallKey(folder);
  Json document = Json::object();
  for (const auto& [name, value] : secrets) document[name] = value;
  Files::WriteAtomically(SecretsFile(folder), Seal(key, WriteJson(document)),
                         Files::Access::OwnerOnly);
}

}  // namespace Engine::SealedFile
