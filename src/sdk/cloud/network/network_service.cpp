#include "sdk/cloud/network/network_service.h"

namespace Nimbra {

Ref<NetworkService> NetworkService::get_Instance() {
  static const Ref<NetworkService> instance = [] {
    const Ref<NetworkService> service = New<NetworkService>();
    // Both live as long as the process, so the handler may hold the service.
    Zuvo::get_Instance()->ZuvoNetworkChangedEvent.Add(
        [service](std::int32_t state) { service->OnNetworkChanged(state); });
    return service;
  }();
  return instance;
}

std::int32_t NetworkService::GetNetworkState() { return Zuvo::get_Instance()->GetNetworkState(); }

Ref<DetailNetworkInfo> NetworkService::GetDetailNetworkInfo() {
  return Zuvo::get_Instance()->GetDetailNetworkInfo();
}

void NetworkService::OnNetworkChanged(std::int32_t state) {
  if (NetworkChangedEvent) NetworkChangedEvent(static_cast<NetworkState>(state));
}

}  // namespace Nimbra
