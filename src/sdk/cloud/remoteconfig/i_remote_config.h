#pragma once

#include <cstdint>
#include <string>

#include "reflect/object.h"

/// Typed lookups of the remotely delivered configuration; a key that is not there gives the
/// default.
namespace Nimbra {

class IRemoteConfig : public Object {
 public:
  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) = 0;
  virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) = 0;
  /// "" when the lookup fails or the value is empty, whatever the default.
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
  virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
  virtual double GetDouble(const std::string& key, double defaultValue) = 0;
};

}  // namespace Nimbra
