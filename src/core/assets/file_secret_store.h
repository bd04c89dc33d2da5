#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/assets/secret_store.h"

/// Secrets in a file that only the owner may read, sealed with AES-256-GCM under a random key of
/// this install that lies, owner-only too, in a file of its own. The key is made on first use. A
/// sealed file that no longer opens (changed, or its key lost or damaged) is set aside with an
/// error line and the store starts empty; so is a damaged key, which is then made afresh. Main
/// thread only.
class HOST_ONLY FileSecretStore : public SecretStore {
 public:
  /// Keeps "secrets.sealed" and "secrets.key" in `folder`.
  explicit FileSecretStore(std::string folder);

  std::optional<std::string> Get(const std::string& name) override;
  void Set(const std::string& name, const std::string& value) override;
  void Remove(const std::string& name) override;

 private:
  std::map<std::string, std::string> Load();
  void Save(const std::map<std::string, std::string>& secrets);

  std::string folder_;
};
