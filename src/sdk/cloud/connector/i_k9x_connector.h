#pragma once

#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/connector/connector_records.h"
#include "sdk/cloud/connector/i_connector.h"
#include "sdk/cloud/result.h"

/// A gateway connection, which exchanges messages that carry a metadata record beside their
/// payload. A peer of the object bridge; main thread only. `Connected` changes only in the
/// notifications.
namespace Nimbra {

class IK9xConnector : public HelvarObject {
 public:
  using HelvarObject::HelvarObject;

  virtual void add_ConnectEvent(const ResultEventHandler& handler) = 0;
  virtual void remove_ConnectEvent(const ResultEventHandler& handler) = 0;
  virtual void add_DisconnectEvent(const ResultEventHandler& handler) = 0;
  virtual void remove_DisconnectEvent(const ResultEventHandler& handler) = 0;
  virtual void add_RelayConnectEvent(const ResultEventHandler& handler) = 0;
  virtual void remove_RelayConnectEvent(const ResultEventHandler& handler) = 0;
  virtual void add_StateChangedEvent(const StateChangedEventHandler& handler) = 0;
  virtual void remove_StateChangedEvent(const StateChangedEventHandler& handler) = 0;
  /// A message waiting for `Read`.
  virtual void add_RecvedDataEvent(const RecvedDataEventHandler& handler) = 0;
  virtual void remove_RecvedDataEvent(const RecvedDataEventHandler& handler) = 0;

  /// Whether sends are allowed.
  virtual bool get_Connected() const = 0;
  /// Makes the native connection on the first call (or after a failed one), then sends options.
  virtual Ref<ConnectorResult> Initialize(const Ref<K9xConnectorInitInfo>& initInfo) = 0;
  virtual Ref<ConnectorResult> Connect(const std::string& url, bool clearBuffer) = 0;
  virtual Ref<ConnectorResult> RelayConnect(bool force, bool clearBuffer) = 0;
  virtual Ref<ConnectorResult> Disconnect() = 0;
  virtual bool CanRelayConnect() = 0;
  /// Sends `msg.Len` bytes of the payload; a length outside the payload becomes its length, in
  /// the caller's message too.
  virtual bool Write(const Ref<K9xConnMessage>& msg) = 0;
  /// Fills the message's payload (its length bounds the read) and its metadata.
  virtual bool Read(const Ref<K9xConnMessage>& msg) = 0;
};

}  // namespace Nimbra
