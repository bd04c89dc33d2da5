#pragma once

#include <optional>
#include <string>

#include "reflect/annotations.h"

/// The platform's protected storage for secrets, such as the sign-in token. Secrets go to the
/// desktop's keyring (the Secret Service) when one answers within a short time; otherwise, and
/// for the rest of the run once it did not, to a file in the persistent-data folder that only the
/// owner may read, sealed with AES-256-GCM under a key of this install's own. A secret is never
/// written in the clear, and never logged. Any thread.
namespace Engine {

enum class SecretStore { Automatic, Keyring, SealedFile };

class ProtectedStorage {
 public:
  static void Set(const std::string& key, const std::string& value);
  /// None when nothing is stored under the key.
  static std::optional<std::string> Get(const std::string& key);
  static void Remove(const std::string& key);

  /// Where secrets go now: "keyring" or "sealed file".
  static std::string StoreInUse();

  /// Fixes the store for tests; `Automatic` asks the keyring again. With `Keyring` a keyring
  /// that does not answer still falls back to the file.
  HOST_ONLY static void UseStore(SecretStore store);
  /// How long a keyring may take to answer before it is given up; 2 seconds unless set.
  HOST_ONLY static void SetKeyringTimeout(double seconds);
};

}  // namespace Engine
