/*
 * Turns the raw bytes of a notice into a ConnectorResult, updates `Connected` from it and then
 * raises the matching event. The flag is set before the event, so a handler that reads it sees the
 * new state. As templates, the functions accept a connector type that has `Connected` and the
 * event they raise.
 */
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
void OnConnectedNotice(Connector& connector, const Bytes& bytes) {
  const Ref<ConnectorResult> result = ConnectorResultOf(bytes);
  connector.Connected = result->IsSuccess();
  RaiseGuarded(connector.ConnectEvent, result);
}

template <class Connector>
void OnRelayConnectedNotice(Connector& connector, const Bytes& bytes) {
  const Ref<ConnectorResult> result = ConnectorResultOf(bytes);
  connector.Connected = result->IsSuccess();
  RaiseGuarded(connector.RelayConnectEvent, result);
}

template <class Connector>
void OnDisconnectNotice(Connector& connector, const Bytes& bytes) {
  const Ref<ConnectorResult> result = ConnectorResultOf(bytes);
  // A failed disconnect leaves the flag as it was.
  if (result->IsSuccess()) connector.Connected = false;
  RaiseGuarded(connector.DisconnectEvent, result);
}

template <class Connector>
void OnStateChangedNotice(Connector& connector, std::int32_t state, const Bytes& bytes) {
  const auto changed = static_cast<ConnectorState>(state);
  const Ref<ConnectorResult> outcome = ConnectorResultOf(bytes);
  // Only Reconnected with a successful result sets the flag; Reconnecting, for example, clears it
  // even when the result is a success.
  connector.Connected = changed == ConnectorState::Reconnected && outcome->IsSuccess();
  RaiseGuarded(connector.StateChangedEvent, changed, outcome);
}

}  // namespace Nimbra
