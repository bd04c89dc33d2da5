#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/event.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/connector/connector_records.h"
#include "sdk/cloud/result.h"

/// The peer of one native gateway connection, which exchanges messages that carry a metadata
/// record beside their payload. Made by the SDK facade; main thread only. `Connected` changes
/// only in the notifications.
namespace Nimbra {

class NimbraK9xConnector : public HelvarObject {
 public:
  NimbraK9xConnector() = default;
  explicit NimbraK9xConnector(bool manualUpdate) : manualUpdate(manualUpdate) {}

  /// Releases the native observer; the object manager drops the peer next frame.
  void Destroy() override;
  void PerformVoidMethodWithId(std::int32_t methodId) override;
  void OnNativeBuffer(const std::string& function, const Bytes& bytes) override;
  void OnNativeResultBuffer(const std::string& function, std::int32_t result,
                            const Bytes& bytes) override;

  bool get_Connected() const { return Connected; }
  Ref<ConnectorResult> Initialize(const Ref<K9xConnectorInitInfo>& initInfo);
  Ref<ConnectorResult> Connect(const std::string& url, bool clearBuffer);
  Ref<ConnectorResult> RelayConnect(bool force, bool clearBuffer);
  Ref<ConnectorResult> Disconnect();
  bool CanRelayConnect();
  /// Sends `msg.Len` bytes of the payload; a length outside the payload becomes its length, in
  /// the caller's message too.
  bool Write(const Ref<K9xConnMessage>& msg);
  /// Fills the message's payload (its length bounds the read) and its metadata.
  bool Read(const Ref<K9xConnMessage>& msg);

  Event<void(const Ref<ConnectorResult>&)> ConnectEvent;
  Event<void(const Ref<ConnectorResult>&)> DisconnectEvent;
  Event<void(const Ref<ConnectorResult>&)> RelayConnectEvent;
  Event<void()> RecvedDataEvent;
  Event<void(ConnectorState, const Ref<ConnectorResult>&)> StateChangedEvent;

  bool Connected = false;
  bool manualUpdate = false;
  bool nativeCreated = false;
};

}  // namespace Nimbra
