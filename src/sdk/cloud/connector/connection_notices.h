#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "sdk/cloud/connector/nimbra_connector.h"
#include "sdk/cloud/connector/raise_guarded.h"

/// The connection notices that both kinds of connector take alike: connected, relay connected,
/// disconnected and state changed, each keeping `Connected` up to date.
namespace Nimbra {

template <class Connector>
void DeliverConnectionNotice(Connector& connector, const std::string& function,
                             const Bytes& bytes) {
  if (function == "OnConnected") {
    const Ref<ConnectorResult> result = ConnectorResultOf(bytes);
    connector.Connected = result->IsSuccess();
    RaiseGuarded(connector.ConnectEvent, result);
  } else if (function == "OnRelayConnectedProc") {
    const Ref<ConnectorResult> result = ConnectorResultOf(bytes);
    connector.Connected = result->IsSuccess();
    RaiseGuarded(connector.RelayConnectEvent, result);
  } else if (function == "OnDisconnectProc") {
    const Ref<ConnectorResult> result = ConnectorResultOf(bytes);
    if (result->IsSuccess()) connector.Connected = false;
    RaiseGuarded(connector.DisconnectEvent, result);
  }
}

template <class Connector>
void DeliverStateChange(Connector& connector, const std::string& function, std::int32_t result,
                        const Bytes& bytes) {
  if (function != "OnStateChangedProc") return;
  const auto state = static_cast<ConnectorState>(result);
  const Ref<ConnectorResult> outcome = ConnectorResultOf(bytes);
  connector.Connected = state == ConnectorState::Reconnected && outcome->IsSuccess();
  RaiseGuarded(connector.StateChangedEvent, state, outcome);
}

}  // namespace Nimbra
