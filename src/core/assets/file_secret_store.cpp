#include "core/assets/file_secret_store.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "core/assets/client_facts.h"
#include "engine/log.h"

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// Bound into every sealed file, so that a file of another kind does not open with this key.
constexpr std::string_view kContext = "farm secrets 1";

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Context NewContext() {
  Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) throw FileError("cannot make a cipher context");
  return context;
}

Bytes RandomBytes(size_t count) {
  Bytes bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
    throw FileError("the system gave no random bytes");
  }
  return bytes;
}

Bytes Seal(const Bytes& key, std::string_view plain) {
  Bytes sealed = RandomBytes(kNonceSize);
  sealed.resize(kNonceSize + plain.size() + kTagSize);
  const Context context = NewContext();
  int length = 0;
  int ignored = 0;
  const bool ok =
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) &&
      EVP_EncryptUpdate(context.get(), nullptr, &ignored, AsBytes(kContext).data(),
                        static_cast<int>(kContext.size())) &&
      EVP_EncryptUpdate(context.get(), sealed.data() + kNonceSize, &length, AsBytes(plain).data(),
                        static_cast<int>(plain.size())) &&
      EVP_EncryptFinal_ex(context.get(), sealed.data() + kNonceSize + length, &ignored) &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                          sealed.data() + kNonceSize + plain.size());
  if (!ok) throw FileError("cannot seal the secrets");
  return sealed;
}

// None when the file does not open with this key.
std::optional<std::string> Open(const Bytes& key, const Bytes& sealed) {
  if (key.size() != kKeySize || sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  const size_t size = sealed.size() - kNonceSize - kTagSize;
  std::string plain(size, '\0');
  const Context context = NewContext();
  int length = 0;
  int ignored = 0;
  Bytes tag(sealed.end() - kTagSize, sealed.end());
  const bool ok =
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) &&
      EVP_DecryptUpdate(context.get(), nullptr, &ignored, AsBytes(kContext).data(),
                        static_cast<int>(kContext.size())) &&
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                        sealed.data() + kNonceSize, static_cast<int>(size)) &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) &&
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + length,
                          &ignored) == 1;
  if (!ok) return std::nullopt;
  return plain;
}

std::shared_ptr<SecretStore>& Installed() {
  static std::shared_ptr<SecretStore> store;
  return store;
}

}  // namespace

SecretStore& SecretStore::Current() {
  if (!Installed()) {
    Installed() = std::make_shared<FileSecretStore>(ClientFacts::PersistentDataFolder() +
                                                    "/FarmAssetsData/Secrets");
  }
  return *Installed();
}

void SecretStore::Install(std::shared_ptr<SecretStore> store) { Installed() = std::move(store); }

FileSecretStore::FileSecretStore(std::string folder) : folder_(std::move(folder)) {}

std::optional<std::string> FileSecretStore::Get(const std::string& name) {
  const std::map<std::string, std::string> secrets = Load();
  const auto found = secrets.find(name);
  return found == secrets.end() ? std::nullopt : std::optional(found->second);
}

void FileSecretStore::Set(const std::string& name, const std::string& value) {
  std::map<std::string, std::string> secrets = Load();
  secrets[name] = value;
  Save(secrets);
}

void FileSecretStore::Remove(const std::string& name) {
  std::map<std::string, std::string> secrets = Load();
  if (secrets.erase(name) > 0) Save(secrets);
}

std::map<std::string, std::string> FileSecretStore::Load() {
  const std::string file = folder_ + "/secrets.sealed";
  const std::string keyFile = folder_ + "/secrets.key";
  if (!Files::Exists(file)) return {};
  const std::optional<std::string> plain =
      Files::Exists(keyFile) ? Open(Files::ReadBytes(keyFile), Files::ReadBytes(file))
                             : std::nullopt;
  if (plain) {
    try {
      return ParseJson(*plain).get<std::map<std::string, std::string>>();
    } catch (const std::exception&) {
      // Sealed but not ours: treated as damaged below.
    }
  }
  const std::string aside = Files::SetAside(file);
  Engine::Log::Error("The secret store does not open; it was set aside as " + aside);
  return {};
}

void FileSecretStore::Save(const std::map<std::string, std::string>& secrets) {
  const std::string keyFile = folder_ + "/secrets.key";
  Bytes key = Files::Exists(keyFile) ? Files::ReadBytes(keyFile) : Bytes();
  if (!key.empty() && key.size() != kKeySize) {
    // Whatever it sealed was set aside when it did not open.
    const std::string aside = Files::SetAside(keyFile);
    Engine::Log::Error("The key of the secret store is damaged; it was set aside as " + aside);
    key.clear();
  }
  if (key.empty()) {
    key = RandomBytes(kKeySize);
    Files::WriteAtomically(keyFile, AsText(key), Files::Access::OwnerOnly);
  }
  const Bytes sealed = Seal(key, WriteJson(Json(secrets)));
  Files::WriteAtomically(folder_ + "/secrets.sealed", AsText(sealed), Files::Access::OwnerOnly);
}
