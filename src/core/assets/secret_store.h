#pragma once

#include <memory>
#include <optional>
#include <string>

#include "reflect/annotations.h"

/// Where the settings store keeps its secrets (the sign-in token), out of the plain settings file.
/// One store serves the process: the platform's protected storage, unless another was installed.
/// Main thread only.
class HOST_ONLY SecretStore {
 public:
  virtual ~SecretStore() = default;

  /// The value stored under `name`; none when there is none.
  virtual std::optional<std::string> Get(const std::string& name) = 0;
  /// Failures are thrown; the store then holds the old value.
  virtual void Set(const std::string& name, const std::string& value) = 0;
  virtual void Remove(const std::string& name) = 0;

  /// The installed store; the platform's protected storage when none was installed.
  static SecretStore& Current();
  /// Null goes back to the platform's protected storage.
  static void Install(std::shared_ptr<SecretStore> store);
};
