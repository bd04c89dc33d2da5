#pragma once

#include <cstdint>

#include "base/event.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/facade/zuvo.h"

/// Network reachability and its details, with a change event, over the network-state object.
/// One per process, made on first use; main thread only.
namespace Nimbra {

class NetworkService : public Object {
 public:
  static Ref<NetworkService> get_Instance();

  std::int32_t GetNetworkState();
  Ref<DetailNetworkInfo> GetDetailNetworkInfo();
  void OnNetworkChanged(std::int32_t state);

  Event<void(NetworkState)> NetworkChangedEvent;
};

}  // namespace Nimbra
