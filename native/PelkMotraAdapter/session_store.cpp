#include "PelkMotraAdapter/session_store.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <memory>

#include "base/error.h"
#include "base/files.h"

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string Random(size_t size) {
  std::string bytes(size, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(size)) != 1) {
    throw InvalidOperationError("no random bytes");
  }
  return bytes;
}

auto* Raw(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
auto* Raw(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::string SessionStore::Key() const {
  const std::string path = folder_ + "/install.key";
  if (Files::IsFile(path)) {
    std::string key = Files::ReadText(path);
    if (key.size() == kKeySize) return key;
  }
  const std::string key = Random(kKeySize);
  Files::WriteAtomically(path, key, Files::Access::OwnerOnly);
  return key;
}

void SessionStore::Save(const std::string& session) const {
  const std::string key = Key();
  const std::string nonce = Random(kNonceSize);
  std::string sealed(session.size(), '\0');
  std::string tag(kTagSize, '\0');
  const Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int length = 0;
  int final = 0;
  if (!context ||
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Raw(key), Raw(nonce)) != 1 ||
      EVP_EncryptUpdate(context.get(), Raw(sealed), &length, Raw(session),
                        static_cast<int>(session.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), Raw(sealed) + length, &final) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, Raw(tag)) != 1) {
    throw InvalidOperationError("cannot seal the session");
  }
  Files::WriteAtomically(folder_ + "/session.bin", nonce + sealed + tag, Files::Access::OwnerOnly);
}

std::optional<std::string> SessionStore::Load() const {
  const std::string path = folder_ + "/session.bin";
  if (!Files::IsFile(path)) return std::nullopt;
  const std::string file = Files::ReadText(path);
  if (file.size() < kNonceSize + kTagSize) return std::nullopt;
  const std::string key = Key();
  const std::string nonce = file.substr(0, kNonceSize);
  const std::string sealed = file.substr(kNonceSize, file.size() - kNonceSize - kTagSize);
  std::string tag = file.substr(file.size() - kTagSize);
  std::string session(sealed.size(), '\0');
  const Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int length = 0;
  int final = 0;
  if (!context ||
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Raw(key), Raw(nonce)) != 1 ||
      EVP_DecryptUpdate(context.get(), Raw(session), &length, Raw(sealed),
                        static_cast<int>(sealed.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Raw(tag)) != 1 ||
      EVP_DecryptFinal_ex(context.get(), Raw(session) + length, &final) != 1) {
    return std::nullopt;
  }
  return session;
}

void SessionStore::Clear() const {
  const std::string path = folder_ + "/session.bin";
  Files::CheckWrite("remove", path);
  std::remove(path.c_str());
}
