#include "core/assets/secret_store.h"

#include "engine/device/protected_storage.h"

namespace {

class ProtectedSecretStore final : public SecretStore {
 public:
  std::optional<std::string> Get(const std::string& name) override {
    return Engine::ProtectedStorage::Get(name);
  }
  void Set(const std::string& name, const std::string& value) override {
    Engine::ProtectedStorage::Set(name, value);
  }
  void Remove(const std::string& name) override { Engine::ProtectedStorage::Remove(name); }
};

std::shared_ptr<SecretStore>& Installed() {
  static std::shared_ptr<SecretStore> store;
  return store;
}

}  // namespace

SecretStore& SecretStore::Current() {
  if (!Installed()) Installed() = std::make_shared<ProtectedSecretStore>();
  return *Installed();
}

void SecretStore::Install(std::shared_ptr<SecretStore> store) { Installed() = std::move(store); }
