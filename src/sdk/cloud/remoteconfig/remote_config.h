#pragma once

#include <cstdint>
#include <string>

#include "base/event.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"

/// Typed lookups of the remotely delivered configuration, with defaults, and the notice of a
/// fresh configuration. The address is set through the core library. The library fetches on a
/// thread of its own; the notice reaches `RemoteConfigRefreshedEvent` on the main thread, in the
/// frame after it came. One per process, made on first use.
namespace Nimbra {

class RemoteConfig : public Object {
 public:
  static Ref<RemoteConfig> get_Instance();

  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
  std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
  /// "" when the lookup fails or the value is empty, whatever the default.
  std::string GetString(const std::string& key, const std::string& defaultValue);
  bool GetBool(const std::string& key, bool defaultValue);
  double GetDouble(const std::string& key, double defaultValue);

  /// Logs the refreshed keys, joined by ",", and raises the event.
  static void OnConfigureRefreshed(const std::string& keyList);

  /// Raised with the refreshed keys.
  inline static Event<void(const std::string&)> RemoteConfigRefreshedEvent;
};

}  // namespace Nimbra
