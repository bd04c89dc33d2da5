#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/event.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/connector/connector_records.h"
#include "sdk/cloud/result.h"

/// The peer of one native connection to the game's connection server: it creates and configures
/// the connection, connects, sends and reads blocks, datagrams and pings, and turns the library's
/// notifications into events. Made by the SDK facade; main thread only. `Connected` changes only
/// in the notifications, so a send before the connect notification is refused.
namespace Nimbra {

using ResultEventHandler = Callback<void(const Ref<ConnectorResult>&)>;

class NimbraConnector : public HelvarObject {
 public:
  NimbraConnector() = default;
  NimbraConnector(ConnectorType type, bool manualUpdate, bool autoReconnect, std::int32_t modeMask)
      : connectorType(type),
        manualUpdate(manualUpdate),
        autoReconnect(autoReconnect),
        modeMask(modeMask) {}

  /// Releases the native observer; the object manager drops the peer next frame.
  void Destroy() override;
  void PerformVoidMethodWithId(std::int32_t methodId) override;
  HOST_ONLY void PerformVoidMethodWithBuffer(std::int32_t methodId, const std::uint8_t* buff,
                                             std::int32_t buffLen) override;
  void OnNativeBuffer(const std::string& function, const Bytes& bytes) override;
  void OnNativeResultBuffer(const std::string& function, std::int32_t result,
                            const Bytes& bytes) override;
  /// The server behind the connection changed; a text that is no decimal id is logged and
  /// dropped.
  void OnRouteChangedProc(const std::string& serverId);

  bool get_Connected() const { return Connected; }
  /// Makes the native connection on the first call (or after a failed one), then sends options.
  Ref<ConnectorResult> Initialize(const Ref<ConnectorInitInfo>& initInfo);
  Ref<ConnectorResult> Connect(std::int32_t channel, const std::string& url, bool clearBuffer);
  Ref<ConnectorResult> Connect(std::int32_t channel, const std::vector<std::string>& srvUrls,
                               bool clearBuffer);
  Ref<ConnectorResult> RelayConnect();
  Ref<ConnectorResult> Disconnect();
  /// Sends `len` bytes, or the whole array when `len` is negative or beyond it.
  bool Write(const Bytes& data, std::int32_t len);
  bool WriteRoute(const Bytes& data, std::int32_t dataLen, const Ref<RouteInfoBase>& routeInfo);
  /// One datagram; the length is bounded by the array as for `Write`.
  bool WriteUDP(const Bytes& data, std::int32_t len, std::uint32_t flags);
  /// Fills `buffer` (its length bounds the read) and sets `realLength` to the bytes received.
  bool Read(Bytes& buffer, std::int32_t& realLength);
  bool ReadUDP(Bytes& buffer, std::int32_t& realLength);
  std::int32_t SendPing();
  void SetAuthInfo(AuthType type, std::int32_t channel, const std::string& appid,
                   const std::string& openid, const std::string& token, const std::string& extInfo);
  void SetProtocolVersion(std::int32_t headVersion, std::int32_t bodyVersion);
  void SetClientType(ClientType type);
  void SetSockLinger(std::int32_t linger);
  void SetRouteInfo(const Ref<RouteInfoBase>& routeInfo);
  /// Keeps `len` bytes of `data`, bounded by the array as for `Write`.
  void SetSyncInfo(std::uint32_t reserve, const Bytes& data, std::int32_t len);
  bool GetConnectedInfo(const Ref<ConnectedInfo>& info);

  Event<void(const Ref<ConnectorResult>&)> ConnectEvent;
  Event<void(const Ref<ConnectorResult>&)> DisconnectEvent;
  Event<void(const Ref<ConnectorResult>&)> RelayConnectEvent;
  Event<void()> RecvedDataEvent;
  Event<void()> RecvedUDPDataEvent;
  Event<void(std::uint64_t)> RouteChangedEvent;
  Event<void(ConnectorState, const Ref<ConnectorResult>&)> StateChangedEvent;
  Event<void(std::int32_t, std::uint64_t)> PingEvent;

  bool Connected = false;
  ConnectorType connectorType = ConnectorType::Pivlo;
  bool manualUpdate = false;
  bool autoReconnect = false;
  std::int32_t modeMask = 0;
  bool nativeCreated = false;
  Ref<PingResult> pingResult = New<PingResult>();
  Bytes pingBuffer;

 private:
  bool ReadData(Bytes& buffer, std::int32_t& realLength, bool rawUdp);
};

/// Bytes of a notification as a fresh result: code 0 and whatever the block decodes to.
Ref<ConnectorResult> ConnectorResultOf(const Bytes& bytes);

/// The length a send may take of `data`: `len`, or the whole array when `len` is outside it.
std::int32_t BoundedLength(const Bytes& data, std::int32_t len);

}  // namespace Nimbra
