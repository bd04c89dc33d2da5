#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/callback.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/connector/connector_records.h"
#include "sdk/cloud/result.h"

/// A classic connection to the game's connection server: options, connect to one address or a
/// list, relay connect, blocks, routed blocks and datagrams, pings, and notifications as events.
/// A connection is a peer of the object bridge, so its notifications arrive in the native pump
/// on the main thread. `Connected` changes only in the notifications, so a send before the
/// connect notification is refused.
namespace Nimbra {

using ResultEventHandler = Callback<void(const Ref<ConnectorResult>&)>;
using RecvedDataEventHandler = Callback<void()>;
using RecvedUDPDataEventHandler = Callback<void()>;
using RouteChangedEventHandler = Callback<void(std::uint64_t serverId)>;
using StateChangedEventHandler =
    Callback<void(ConnectorState state, const Ref<ConnectorResult>& result)>;
using PingEventHandler = Callback<void(std::int32_t seq, std::uint64_t rtt)>;

class IConnector : public HelvarObject {
 public:
  using HelvarObject::HelvarObject;

  virtual void add_ConnectEvent(const ResultEventHandler& handler) = 0;
  virtual void remove_ConnectEvent(const ResultEventHandler& handler) = 0;
  virtual void add_DisconnectEvent(const ResultEventHandler& handler) = 0;
  virtual void remove_DisconnectEvent(const ResultEventHandler& handler) = 0;
  virtual void add_RelayConnectEvent(const ResultEventHandler& handler) = 0;
  virtual void remove_RelayConnectEvent(const ResultEventHandler& handler) = 0;
  /// Data waiting for `Read`.
  virtual void add_RecvedDataEvent(const RecvedDataEventHandler& handler) = 0;
  virtual void remove_RecvedDataEvent(const RecvedDataEventHandler& handler) = 0;
  /// A datagram waiting for `ReadUDP`.
  virtual void add_RecvedUDPDataEvent(const RecvedUDPDataEventHandler& handler) = 0;
  virtual void remove_RecvedUDPDataEvent(const RecvedUDPDataEventHandler& handler) = 0;
  /// The server behind the connection changed.
  virtual void add_RouteChangedEvent(const RouteChangedEventHandler& handler) = 0;
  virtual void remove_RouteChangedEvent(const RouteChangedEventHandler& handler) = 0;
  virtual void add_StateChangedEvent(const StateChangedEventHandler& handler) = 0;
  virtual void remove_StateChangedEvent(const StateChangedEventHandler& handler) = 0;
  /// The answer to `SendPing`: its sequence number and the round trip.
  virtual void add_PingEvent(const PingEventHandler& handler) = 0;
  virtual void remove_PingEvent(const PingEventHandler& handler) = 0;

  /// Whether sends are allowed.
  virtual bool get_Connected() const = 0;
  /// Makes the native connection on the first call (or after a failed one), then sends options.
  virtual Ref<ConnectorResult> Initialize(const Ref<ConnectorInitInfo>& initInfo) = 0;
  virtual Ref<ConnectorResult> Connect(std::int32_t channel, const std::string& url,
                                       bool clearBuffer) = 0;
  /// `InvalidArgument`, with nothing sent, for an empty list.
  virtual Ref<ConnectorResult> Connect(std::int32_t channel,
                                       const std::vector<std::string>& srvUrls,
                                       bool clearBuffer) = 0;
  virtual Ref<ConnectorResult> RelayConnect() = 0;
  virtual Ref<ConnectorResult> Disconnect() = 0;
  /// Sends `len` bytes, or the whole array when `len` is negative or beyond it; an empty array
  /// sends an empty block. False for no array.
  virtual bool Write(const std::optional<Bytes>& data, std::int32_t len) = 0;
  /// Sends as `Write` does, along the route of `routeInfo`.
  virtual bool WriteRoute(const std::optional<Bytes>& data, std::int32_t dataLen,
                          const Ref<RouteInfoBase>& routeInfo) = 0;
  /// Fills `buffer` (its length bounds the read) and sets `realLength` to the bytes received;
  /// false when nothing came, and for no buffer.
  virtual bool Read(std::optional<Bytes>& buffer, std::int32_t& realLength) = 0;
  /// One datagram; the length is bounded by the array as for `Write`.
  virtual bool WriteUDP(const std::optional<Bytes>& data, std::int32_t len,
                        std::uint32_t flags) = 0;
  virtual bool ReadUDP(std::optional<Bytes>& buffer, std::int32_t& realLength) = 0;
  /// The answer arrives as `PingEvent`.
  virtual std::int32_t SendPing() = 0;
  virtual void SetAuthInfo(AuthType type, std::int32_t channel, const std::string& appid,
                           const std::string& openid, const std::string& token,
                           const std::string& extInfo) = 0;
  virtual void SetProtocolVersion(std::int32_t headVersion, std::int32_t bodyVersion) = 0;
  virtual void SetClientType(ClientType type) = 0;
  virtual void SetSockLinger(std::int32_t linger) = 0;
  virtual void SetRouteInfo(const Ref<RouteInfoBase>& routeInfo) = 0;
  /// Keeps `len` bytes of `data`, bounded by the array as for `Write`; none for no array.
  virtual void SetSyncInfo(std::uint32_t reserve, const std::optional<Bytes>& data,
                           std::int32_t len) = 0;
  /// Fills `info` with the address and the server of the connection.
  virtual bool GetConnectedInfo(const Ref<ConnectedInfo>& info) = 0;
};

}  // namespace Nimbra
