#pragma once

#include <cstdint>
#include <string>

#include "reflect/object.h"

/// The game-cloud core library: its start, log level, remote configuration and the player's
/// identity. One per process, made on first use; main thread only.
namespace Nimbra {

class NimbraCore : public Object {
 public:
  static Ref<NimbraCore> get_Instance();

  /// The library's answer: 0 started, 1 started already.
  std::int32_t Initialize();
  void SetLogLevel(std::int32_t level);
  bool SetRemoteConfigUrl(const std::string& url);
  bool ClearRemoteConfigCache();
  void SetUserInfo(const std::string& channelid, const std::string& openid);
  /// Releases the core library; the application's quit calls it.
  void OnApplicationQuit();
};

}  // namespace Nimbra
