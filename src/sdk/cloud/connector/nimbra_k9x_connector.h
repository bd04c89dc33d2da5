/*
 * Declares the gateway counterpart of the classic connector, with whole messages in place of byte
 * arrays. Calls go out to the library, and the notification methods raise the events that report
 * what came of them. `Connected` gates `Write`, while `nativeCreated` makes `Initialize` create
 * the native connection just once. A notification without subscribers is dropped, so handlers
 * belong in place before `Connect`.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/event.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/connector/connector_records.h"
#include "sdk/cloud/connector/i_k9x_connector.h"
#include "sdk/cloud/result.h"

/// The gateway connection over the game-cloud library: one native connection per peer, made on
/// the first `Initialize`. Made and destroyed by the SDK facade; main thread only.
namespace Nimbra {

// Keeps its events and state public under the same names as the classic connector, which lets both
// share the notice helpers.
class NimbraK9xConnector : public IK9xConnector {
 public:
  NimbraK9xConnector() = default;
  // Stores the choice only; it reaches the library when `Initialize` creates the connection.
  // `explicit` keeps a plain bool from converting into a connector.
  explicit NimbraK9xConnector(bool manualUpdate) : manualUpdate(manualUpdate) {}

  void PerformVoidMethodWithId(std::int32_t methodId) override;
  // Native notifications, reached by their names.
  void OnConnected(const Bytes& bytes);
  // These methods are found by name, so the names must not change.
  void OnRelayConnectedProc(const Bytes& bytes);
  void OnDisconnectProc(const Bytes& bytes);
  void OnStateChangedProc(std::int32_t state, const Bytes& bytes);

  void add_ConnectEvent(const ResultEventHandler& handler) override { ConnectEvent.Add(handler); }
  void remove_ConnectEvent(const ResultEventHandler& handler) override {
    ConnectEvent.Remove(handler);
  }
  void add_DisconnectEvent(const ResultEventHandler& handler) override {
    DisconnectEvent.Add(handler);
  }
  void remove_DisconnectEvent(const ResultEventHandler& handler) override {
    DisconnectEvent.Remove(handler);
  }
  void add_RelayConnectEvent(const ResultEventHandler& handler) override {
    RelayConnectEvent.Add(handler);
  }
  void remove_RelayConnectEvent(const ResultEventHandler& handler) override {
    RelayConnectEvent.Remove(handler);
  }
  void add_StateChangedEvent(const StateChangedEventHandler& handler) override {
    StateChangedEvent.Add(handler);
  }
  void remove_StateChangedEvent(const StateChangedEventHandler& handler) override {
    StateChangedEvent.Remove(handler);
  }
  void add_RecvedDataEvent(const RecvedDataEventHandler& handler) override {
    RecvedDataEvent.Add(handler);
  }
  void remove_RecvedDataEvent(const RecvedDataEventHandler& handler) override {
    RecvedDataEvent.Remove(handler);
  }

  // The stored flag, not a native query.
  bool get_Connected() const override { return Connected; }
  Ref<ConnectorResult> Initialize(const Ref<K9xConnectorInitInfo>& initInfo) override;
  Ref<ConnectorResult> Connect(const std::string& url, bool clearBuffer) override;
  // Both flags go to the library as given.
  Ref<ConnectorResult> RelayConnect(bool force, bool clearBuffer) override;
  Ref<ConnectorResult> Disconnect() override;
  bool CanRelayConnect() override;
  // Can change `msg->Len` in the caller's message, even when the send then fails.
  bool Write(const Ref<K9xConnMessage>& msg) override;
  // The payload must be sized beforehand, as its length is the capacity offered; `Connected` is
  // not checked.
  bool Read(const Ref<K9xConnMessage>& msg) override;

  Event<void(const Ref<ConnectorResult>&)> ConnectEvent;
  Event<void(const Ref<ConnectorResult>&)> DisconnectEvent;
  Event<void(const Ref<ConnectorResult>&)> RelayConnectEvent;
  // Carries no message; the subscriber fetches it with `Read`.
  Event<void()> RecvedDataEvent;
  Event<void(ConnectorState, const Ref<ConnectorResult>&)> StateChangedEvent;

  // False until a notification sets it, so an earlier `Write` returns false.
  bool Connected = false;
  // Read only at creation, so a later change does not reach the library.
  bool manualUpdate = false;
  // Not reset by any method of this class.
  bool nativeCreated = false;
};

}  // namespace Nimbra
