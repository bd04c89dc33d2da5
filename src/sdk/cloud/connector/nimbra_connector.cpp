/*
 * Forwards each connector call to an entry of the nimbra library, with `ObjectId` telling the
 * library which peer the call concerns, and turns the library's notifications back into events.
 * `Initialize` comes first, because it is the step that creates the native connection the other
 * calls work on. Notifications take three forms: a bare method id, a method id with a buffer, and
 * a named method with encoded result bytes. Received data is not carried by its notification; the
 * subscriber fetches it with `Read` or `ReadUDP`. Sends depend on `Connected`, which no request
 * method here changes.
 */
#include "sdk/cloud/connector/nimbra_connector.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"
#include "sdk/cloud/bridge/helvar_object_manager.h"
#include "sdk/cloud/bridge/log_manager.h"
#include "sdk/cloud/connector/connection_notices.h"
#include "sdk/cloud/connector/raise_guarded.h"

namespace Nimbra {
namespace {

// Method ids as the library sends them: the two data ids come without a payload, the ping id comes
// with a buffer, so they are handled in different methods.
constexpr std::int32_t kRecvedData = 1001;
constexpr std::int32_t kRecvedUdpData = 1002;
constexpr std::int32_t kPing = 1003;
// Both the largest ping notification accepted and the fixed size of the buffer it is decoded from.
constexpr size_t kPingBufferSize = 32;
constexpr std::int32_t kConnectedInfoSize = 256;

// Casts a native return code straight to the enum with no mapping, so a number without an
// enumerator still reaches the caller unchanged.
Ref<ConnectorResult> Code(std::int32_t code) {
  return New<ConnectorResult>(static_cast<ConnectorErrorCode>(code));
}

}  // namespace

Ref<ConnectorResult> ConnectorResultOf(const Bytes& bytes) {
  const Ref<ConnectorResult> result = New<ConnectorResult>();
  // Fields that could not be read keep what the decoder left: the code still says how it went.
  result->DecodeView(bytes);
  return result;
}

// For an array of 10 bytes, `len` 4 gives 4 and 0 gives 0, while -1 and 11 both give 10.
std::int32_t BoundedLength(const Bytes& data, std::int32_t len) {
  const auto size = static_cast<std::int32_t>(data.size());
  return len < 0 || len > size ? size : len;
}

// The observer is cleared before the base teardown, so the library has dropped its observer for
// this peer by the time the base class lets go of it.
void NimbraConnector::Destroy() {
  NATIVE_CALL("nimbra", nimbra_connector_clear_observer)(ObjectId);
  HelvarObject::Destroy();
}

// Ids other than the two data ids are ignored.
void NimbraConnector::PerformVoidMethodWithId(std::int32_t methodId) {
  if (methodId == kRecvedData) {
    RaiseGuarded(RecvedDataEvent);
  } else if (methodId == kRecvedUdpData) {
    RaiseGuarded(RecvedUDPDataEvent);
  }
}

// Drops anything but a ping of 1 to 32 bytes; the upper bound is what keeps the copy below inside
// `pingBuffer`.
void NimbraConnector::PerformVoidMethodWithBuffer(std::int32_t methodId, const std::uint8_t* buff,
                                                  std::int32_t buffLen) {
  if (methodId != kPing || !buff || buffLen < 1 || buffLen > static_cast<int>(kPingBufferSize)) {
    return;
  }
  // Allocates on the first ping only. The decoder is then given all 32 bytes, whatever length the
  // notification had.
  if (pingBuffer.size() != kPingBufferSize) pingBuffer.assign(kPingBufferSize, 0);
  std::memcpy(pingBuffer.data(), buff, static_cast<size_t>(buffLen));
  // The same `pingResult` is overwritten by each ping, so subscribers get its two values and not
  // the record itself.
  pingResult->DecodeView(pingBuffer);
  RaiseGuarded(PingEvent, static_cast<std::int32_t>(pingResult->Sequence), pingResult->RTT);
}

// The notice helpers are shared with the gateway connector, so the members they use must keep the
// same names in both classes.
void NimbraConnector::OnConnected(const Bytes& bytes) { OnConnectedNotice(*this, bytes); }

void NimbraConnector::OnRelayConnectedProc(const Bytes& bytes) {
  OnRelayConnectedNotice(*this, bytes);
}

void NimbraConnector::OnDisconnectProc(const Bytes& bytes) { OnDisconnectNotice(*this, bytes); }

void NimbraConnector::OnStateChangedProc(std::int32_t state, const Bytes& bytes) {
  OnStateChangedNotice(*this, state, bytes);
}

// The whole text must be an unsigned decimal that fits 64 bits: "42" raises the event with 42,
// while "", "-1", " 42", "42x" and 18446744073709551616 are logged and raise nothing.
void NimbraConnector::OnRouteChangedProc(const std::string& serverId) {
  std::uint64_t id = 0;
  const char* end = serverId.data() + serverId.size();
  const auto [stop, error] = std::from_chars(serverId.data(), end, id);
  // `from_chars` succeeds on a numeric prefix, so the test of `stop` against `end` is what rejects
  // "42x".
  if (serverId.empty() || error != std::errc() || stop != end) {
    ADebug::LogError("route changed to no server id: \"" + serverId + "\"");
    return;
  }
  RaiseGuarded(RouteChangedEvent, id);
}

Ref<ConnectorResult> NimbraConnector::Initialize(const Ref<ConnectorInitInfo>& initInfo) {
  // A later call skips this block and only sends options again. The flag is set after a successful
  // create, so a failed one is tried again next time.
  if (!nativeCreated) {
    // Native notifications reach only announced peers.
    HelvarObjectManager::get_Instance()->Announce();
    const std::int32_t code = NATIVE_CALL("nimbra", nimbra_connector_create)(
        ObjectId, static_cast<std::int32_t>(connectorType), manualUpdate, autoReconnect, modeMask);
    // The library's own code is dropped here: any nonzero value is reported as `Unknown`.
    if (code != 0) return Code(static_cast<std::int32_t>(ConnectorErrorCode::Unknown));
    nativeCreated = true;
  }
  std::optional<Bytes> bytes;
  // Checked after the creation, so a missing or unencodable record returns `InvalidArgument` with
  // the native connection already made and kept for the next call.
  if (!initInfo || !initInfo->Encode(bytes)) {
    return Code(static_cast<std::int32_t>(ConnectorErrorCode::InvalidArgument));
  }
  return Code(NATIVE_CALL("nimbra", nimbra_connector_initialize)(
      ObjectId, static_cast<std::int32_t>(connectorType), bytes->data(),
      static_cast<std::int32_t>(bytes->size())));
}

Ref<ConnectorResult> NimbraConnector::Connect(std::int32_t channel, const std::string& url,
                                              bool clearBuffer) {
  // The result covers the request alone; `Connected` stays as it was until a notification changes
  // it.
  return Code(
      NATIVE_CALL("nimbra", nimbra_connector_connect)(ObjectId, channel, url.c_str(), clearBuffer));
}

Ref<ConnectorResult> NimbraConnector::Connect(std::int32_t channel,
                                              const std::vector<std::string>& srvUrls,
                                              bool clearBuffer) {
  // The native entry takes the addresses as one encoded block, so the list is wrapped in a record
  // first.
  const Ref<StringList> list = New<StringList>();
  list->Slist = srvUrls;
  std::optional<Bytes> bytes;
  if (srvUrls.empty() || !list->Encode(bytes)) {
    return Code(static_cast<std::int32_t>(ConnectorErrorCode::InvalidArgument));
  }
  return Code(NATIVE_CALL("nimbra", nimbra_connector_connectIPs)(
      ObjectId, channel, bytes->data(), static_cast<std::int32_t>(bytes->size()), clearBuffer));
}

Ref<ConnectorResult> NimbraConnector::RelayConnect() {
  return Code(NATIVE_CALL("nimbra", nimbra_connector_relayconnect)(ObjectId));
}

// Does not clear `Connected` itself, so the sends go on passing their check until a notification
// clears it.
Ref<ConnectorResult> NimbraConnector::Disconnect() {
  return Code(NATIVE_CALL("nimbra", nimbra_connector_disconnect)(ObjectId));
}

bool NimbraConnector::Write(const std::optional<Bytes>& data, std::int32_t len) {
  if (!Connected || !data) return false;
  // `false` and 0 are the datagram switch and its flags; `WriteUDP` uses the same entry with
  // `true`.
  return NATIVE_CALL("nimbra", nimbra_connector_writeData)(ObjectId, data->data(),
                                                           BoundedLength(*data, len), false, 0);
}

bool NimbraConnector::WriteRoute(const std::optional<Bytes>& data, std::int32_t dataLen,
                                 const Ref<RouteInfoBase>& routeInfo) {
  std::optional<Bytes> route;
  // The order matters: each pointer or optional is tested before it is used. A route that encodes
  // to no bytes is refused too.
  if (!Connected || !data || !routeInfo || !routeInfo->Encode(route) || route->empty())
    return false;
  return NATIVE_CALL("nimbra", nimbra_connector_writeRoute)(
      ObjectId, data->data(), BoundedLength(*data, dataLen), routeInfo->RouteType, route->data(),
      static_cast<std::int32_t>(route->size()));
}

bool NimbraConnector::WriteUDP(const std::optional<Bytes>& data, std::int32_t len,
                               std::uint32_t flags) {
  if (!Connected || !data) return false;
  return NATIVE_CALL("nimbra", nimbra_connector_writeData)(ObjectId, data->data(),
                                                           BoundedLength(*data, len), true, flags);
}

// Common path of `Read` and `ReadUDP`. `realLength` is written only on success, so after false it
// still holds the caller's earlier value.
bool NimbraConnector::ReadData(std::optional<Bytes>& buffer, std::int32_t& realLength,
                               bool rawUdp) {
  if (!buffer || buffer->empty()) return false;
  // Passed in as the capacity and returned as the bytes received. The cap keeps a very large
  // buffer from turning into a negative length in the cast.
  std::int32_t size =
      static_cast<std::int32_t>(std::min<size_t>(buffer->size(), static_cast<size_t>(INT32_MAX)));
  // A native success with no bytes counts as nothing received.
  if (!NATIVE_CALL("nimbra", nimbra_connector_readData)(ObjectId, buffer->data(), &size, rawUdp) ||
      size <= 0) {
    return false;
  }
  realLength = size;
  return true;
}

bool NimbraConnector::Read(std::optional<Bytes>& buffer, std::int32_t& realLength) {
  return ReadData(buffer, realLength, false);
}

bool NimbraConnector::ReadUDP(std::optional<Bytes>& buffer, std::int32_t& realLength) {
  return ReadData(buffer, realLength, true);
}

std::int32_t NimbraConnector::SendPing() {
  return NATIVE_CALL("nimbra", nimbra_connector_sendPing)(ObjectId);
}

void NimbraConnector::SetAuthInfo(AuthType type, std::int32_t channel, const std::string& appid,
                                  const std::string& openid, const std::string& token,
                                  const std::string& extInfo) {
  // The native entry takes `appid` before `channel`, the reverse of this method's order.
  NATIVE_CALL("nimbra", nimbra_connector_set_authInfo)(ObjectId, static_cast<std::int32_t>(type),
                                                       appid.c_str(), channel, openid.c_str(),
                                                       token.c_str(), extInfo.c_str());
}

void NimbraConnector::SetProtocolVersion(std::int32_t headVersion, std::int32_t bodyVersion) {
  NATIVE_CALL("nimbra", nimbra_connector_set_protocol_version)(ObjectId, headVersion, bodyVersion);
}

void NimbraConnector::SetClientType(ClientType type) {
  NATIVE_CALL("nimbra", nimbra_connector_set_clientType)(ObjectId, static_cast<std::int32_t>(type));
}

void NimbraConnector::SetSockLinger(std::int32_t linger) {
  NATIVE_CALL("nimbra", nimbra_connector_set_sockLinger)(ObjectId, linger);
}

void NimbraConnector::SetRouteInfo(const Ref<RouteInfoBase>& routeInfo) {
  std::optional<Bytes> route;
  // Without usable route bytes the library is not called, so passing null does not clear a route
  // set earlier.
  if (!routeInfo || !routeInfo->Encode(route) || route->empty()) return;
  NATIVE_CALL("nimbra", nimbra_connector_setRouteInfo)(
      ObjectId, routeInfo->RouteType, route->data(), static_cast<std::int32_t>(route->size()));
}

void NimbraConnector::SetSyncInfo(std::uint32_t reserve, const std::optional<Bytes>& data,
                                  std::int32_t len) {
  // Unlike `Write`, a missing array still makes the call, with a null pointer and length 0.
  NATIVE_CALL("nimbra", nimbra_connector_set_syncInfo)(
      ObjectId, reserve, data ? data->data() : nullptr, data ? BoundedLength(*data, len) : 0);
}

bool NimbraConnector::GetConnectedInfo(const Ref<ConnectedInfo>& info) {
  Bytes buffer(kConnectedInfoSize);
  // The size passed must match the buffer's, since it is all the library knows of the room it has.
  if (!NATIVE_CALL("nimbra", nimbra_connector_get_connectedInfo)(ObjectId, buffer.data(),
                                                                 kConnectedInfoSize)) {
    return false;
  }
  // `info` is tested only after the native query, so a null one yields false even when the query
  // succeeded.
  return info && info->DecodeView(buffer);
}

}  // namespace Nimbra
