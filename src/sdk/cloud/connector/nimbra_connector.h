/*
 * Declares the connector that callers use through `IConnector` and that the bridge drives through
 * the notification methods. Requests go out as native calls, and their outcomes come back later as
 * events raised from those methods. The two directions share little state: `Connected` admits or
 * refuses sends, and `nativeCreated` records that the native connection exists. The constructor
 * only stores settings; the first `Initialize` passes them to the library. An event without
 * subscribers is skipped and not kept, so handlers belong in place before `Connect`.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/event.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/connector/connector_records.h"
#include "sdk/cloud/connector/i_connector.h"
#include "sdk/cloud/result.h"

/// The classic connection over the game-cloud library: one native connection per peer, made on
/// the first `Initialize`. Made and destroyed by the SDK facade; main thread only.
namespace Nimbra {

// The events and state fields are public, so code holding this class instead of the interface can
// reach them without the accessors.
class NimbraConnector : public IConnector {
 public:
  // Leaves the settings at the field initializers below.
  NimbraConnector() = default;
  // Makes no native call, so an object that is never initialized has no native connection.
  NimbraConnector(ConnectorType type, bool manualUpdate, bool autoReconnect, std::int32_t modeMask)
      : connectorType(type),
        manualUpdate(manualUpdate),
        autoReconnect(autoReconnect),
        modeMask(modeMask) {}

  /// Releases the native observer; the object manager drops the peer next frame.
  void Destroy() override;
  // Takes the notifications that have no payload, which are the two for waiting data.
  void PerformVoidMethodWithId(std::int32_t methodId) override;
  // Takes pings. The bytes are copied before use, so `buff` needs to stay valid only during the
  // call.
  HOST_ONLY void PerformVoidMethodWithBuffer(std::int32_t methodId, const std::uint8_t* buff,
                                             std::int32_t buffLen) override;
  // Native notifications, reached by their names.
  void OnConnected(const Bytes& bytes);
  // The name is the link to the library here, so renaming one of these methods would cut off its
  // notification.
  void OnRelayConnectedProc(const Bytes& bytes);
  void OnDisconnectProc(const Bytes& bytes);
  // The state comes as a plain integer beside the encoded result, while `StateChangedEvent` hands
  // out a `ConnectorState`.
  void OnStateChangedProc(std::int32_t state, const Bytes& bytes);
  /// A text that is no decimal server id is logged and dropped.
  void OnRouteChangedProc(const std::string& serverId);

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
  void add_RecvedDataEvent(const RecvedDataEventHandler& handler) override {
    RecvedDataEvent.Add(handler);
  }
  void remove_RecvedDataEvent(const RecvedDataEventHandler& handler) override {
    RecvedDataEvent.Remove(handler);
  }
  void add_RecvedUDPDataEvent(const RecvedUDPDataEventHandler& handler) override {
    RecvedUDPDataEvent.Add(handler);
  }
  void remove_RecvedUDPDataEvent(const RecvedUDPDataEventHandler& handler) override {
    RecvedUDPDataEvent.Remove(handler);
  }
  void add_RouteChangedEvent(const RouteChangedEventHandler& handler) override {
    RouteChangedEvent.Add(handler);
  }
  void remove_RouteChangedEvent(const RouteChangedEventHandler& handler) override {
    RouteChangedEvent.Remove(handler);
  }
  void add_StateChangedEvent(const StateChangedEventHandler& handler) override {
    StateChangedEvent.Add(handler);
  }
  void remove_StateChangedEvent(const StateChangedEventHandler& handler) override {
    StateChangedEvent.Remove(handler);
  }
  void add_PingEvent(const PingEventHandler& handler) override { PingEvent.Add(handler); }
  void remove_PingEvent(const PingEventHandler& handler) override { PingEvent.Remove(handler); }

  // Reads the stored flag without asking the library, so it can lag behind until the pump delivers
  // the notification.
  bool get_Connected() const override { return Connected; }
  // May be called again to send new options; the native connection is created once.
  Ref<ConnectorResult> Initialize(const Ref<ConnectorInitInfo>& initInfo) override;
  Ref<ConnectorResult> Connect(std::int32_t channel, const std::string& url,
                               bool clearBuffer) override;
  // Gives the library several addresses in one request, where the other overload gives it one.
  Ref<ConnectorResult> Connect(std::int32_t channel, const std::vector<std::string>& srvUrls,
                               bool clearBuffer) override;
  Ref<ConnectorResult> RelayConnect() override;
  Ref<ConnectorResult> Disconnect() override;
  // False can mean that no connect notification has come yet, that there is no array, or that the
  // library refused the data.
  bool Write(const std::optional<Bytes>& data, std::int32_t len) override;
  bool WriteRoute(const std::optional<Bytes>& data, std::int32_t dataLen,
                  const Ref<RouteInfoBase>& routeInfo) override;
  // Needs a buffer that already has a size, because its length is the capacity; an empty one
  // returns false without a native call.
  bool Read(std::optional<Bytes>& buffer, std::int32_t& realLength) override;
  bool WriteUDP(const std::optional<Bytes>& data, std::int32_t len, std::uint32_t flags) override;
  bool ReadUDP(std::optional<Bytes>& buffer, std::int32_t& realLength) override;
  // Does not look at `Connected`, unlike the writes.
  std::int32_t SendPing() override;
  void SetAuthInfo(AuthType type, std::int32_t channel, const std::string& appid,
                   const std::string& openid, const std::string& token,
                   const std::string& extInfo) override;
  void SetProtocolVersion(std::int32_t headVersion, std::int32_t bodyVersion) override;
  void SetClientType(ClientType type) override;
  void SetSockLinger(std::int32_t linger) override;
  // Stores a route with the library for the connection, whereas `WriteRoute` passes one along with
  // a single block.
  void SetRouteInfo(const Ref<RouteInfoBase>& routeInfo) override;
  void SetSyncInfo(std::uint32_t reserve, const std::optional<Bytes>& data,
                   std::int32_t len) override;
  bool GetConnectedInfo(const Ref<ConnectedInfo>& info) override;

  // These are raised through `RaiseGuarded`, directly or from the shared notice helpers, on the
  // thread that runs the native pump.
  Event<void(const Ref<ConnectorResult>&)> ConnectEvent;
  Event<void(const Ref<ConnectorResult>&)> DisconnectEvent;
  Event<void(const Ref<ConnectorResult>&)> RelayConnectEvent;
  Event<void()> RecvedDataEvent;
  Event<void()> RecvedUDPDataEvent;
  // Carries the id as a number, parsed from the text the library sends.
  Event<void(std::uint64_t)> RouteChangedEvent;
  Event<void(ConnectorState, const Ref<ConnectorResult>&)> StateChangedEvent;
  Event<void(std::int32_t, std::uint64_t)> PingEvent;

  // Checked by `Write`, `WriteRoute` and `WriteUDP`; reads, pings and the setters do not consult
  // it.
  bool Connected = false;
  // Sent with the creation and again with each `Initialize`.
  ConnectorType connectorType = ConnectorType::Pivlo;
  // This flag and the two settings after it are read only when the native connection is created,
  // so changing them later has no effect on it.
  bool manualUpdate = false;
  bool autoReconnect = false;
  std::int32_t modeMask = 0;
  // Set once the library reports a successful creation; no method of this class sets it back,
  // `Destroy` included.
  bool nativeCreated = false;
  // One record reused for each ping, so its values last only until the next one.
  Ref<PingResult> pingResult = New<PingResult>();
  // Empty until the first ping, then kept at its full size.
  Bytes pingBuffer;

 private:
  // `rawUdp` chooses between datagrams and the ordinary data stream.
  bool ReadData(std::optional<Bytes>& buffer, std::int32_t& realLength, bool rawUdp);
};

/// Bytes of a notification as a fresh result: code 0 and whatever the block decodes to.
Ref<ConnectorResult> ConnectorResultOf(const Bytes& bytes);

/// The length a send may take of `data`: `len`, or the whole array when `len` is outside it.
std::int32_t BoundedLength(const Bytes& data, std::int32_t len);

}  // namespace Nimbra
