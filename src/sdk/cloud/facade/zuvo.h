#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "base/event.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/records.h"

/// The network state, and the native pump: its step each frame is the call in which the library
/// delivers every game-cloud callback. One per process, made on first use; main thread only.
namespace Nimbra {

enum class NetworkState : std::int32_t {
  NotReachable = 0,
  ReachableViaWWAN = 1,
  ReachableViaWiFi = 2,
  ReachableViaOthers = 3,
};

class Zuvo : public HelvarObject {
 public:
  Zuvo() : HelvarObject(false, true) {}

  static Ref<Zuvo> get_Instance();

  /// Switches the library to delivery inside the pump and listens for network changes.
  void Initialize();
  void OnUpdate(float deltaTime) override;
  std::int32_t GetNetworkState();
  /// The detail record, refreshed when the library gives one.
  Ref<DetailNetworkInfo> GetDetailNetworkInfo();

  /// Raised with the new state.
  Event<void(std::int32_t)> ZuvoNetworkChangedEvent;
  Bytes detailData = Bytes(256);
  Ref<DetailNetworkInfo> detailInfo = New<DetailNetworkInfo>();
};

}  // namespace Nimbra
