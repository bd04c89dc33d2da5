#pragma once

#include <cstdint>

#include "base/event.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/facade/zuvo.h"
#include "sdk/cloud/network/i_network_service.h"

/// The network service over the network-state object. One per process, made on first use; main
/// thread only.
namespace Nimbra {

class NetworkService : public INetworkService {
 public:
  static Ref<NetworkService> get_Instance();

  void add_NetworkChangedEvent(const NetworkStateChanged& handler) override {
    NetworkChangedEvent.Add(handler);
  }
  void remove_NetworkChangedEvent(const NetworkStateChanged& handler) override {
    NetworkChangedEvent.Remove(handler);
  }
  std::int32_t GetNetworkState() override;
  Ref<DetailNetworkInfo> GetDetailNetworkInfo() override;
  void OnNetworkChanged(std::int32_t state);

  Event<void(NetworkState)> NetworkChangedEvent;
};

}  // namespace Nimbra
