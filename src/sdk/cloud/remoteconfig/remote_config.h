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
/// frame after it came. One per process, made on first use; reaching the event is a use too, so
/// that a script that only subscribes hears every refresh.
namespace Nimbra {

/// The subscribers of the refresh notice, each called with the refreshed keys.
class RemoteConfigRefreshed : public Object {
 public:
  void Add(const Callback<void(const std::string&)>& handler) { event_.Add(handler); }
  void Remove(const Callback<void(const std::string&)>& handler) { event_.Remove(handler); }
  HOST_ONLY void Raise(const std::string& keyList) {
    if (event_) event_(keyList);
  }

 private:
  Event<void(const std::string&)> event_;
};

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
  static Ref<RemoteConfigRefreshed> get_RemoteConfigRefreshedEvent();
};

}  // namespace Nimbra
