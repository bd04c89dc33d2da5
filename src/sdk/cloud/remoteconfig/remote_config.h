#pragma once

#include <cstdint>
#include <string>

#include "base/event.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/remoteconfig/i_remote_config.h"

/// The remotely delivered configuration of the core library, and the notice of a fresh
/// configuration. The address is set through the core library. The library fetches on a
/// thread of its own; the notice reaches `RemoteConfigRefreshedEvent` on the main thread, in the
/// frame after it came. One per process, made on first use.
namespace Nimbra {

class RemoteConfig : public IRemoteConfig {
 public:
  static Ref<RemoteConfig> get_Instance();

  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
  std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  bool GetBool(const std::string& key, bool defaultValue) override;
  double GetDouble(const std::string& key, double defaultValue) override;

  /// Logs the refreshed keys, joined by ",", and raises the event.
  static void OnConfigureRefreshed(const std::string& keyList);

  /// Raised with the refreshed keys.
  inline static Event<void(const std::string&)> RemoteConfigRefreshedEvent;
};

}  // namespace Nimbra
