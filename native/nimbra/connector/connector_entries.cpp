// The C entries of the classic and the gateway connector. Records arrive in the client's
// big-endian encoding; a method of encryption, key making or compression that this library does
// not carry out is refused with 10 (not supported) rather than sent in the clear.

#include <map>
#include <memory>

#include "nimbra/connector/connection.h"
#include "nimbra/nimbra_entries.h"

namespace {

constexpr int32_t kSuccess = 0, kInvalidArgument = 4, kUnknown = 6, kNotSupported = 10;
// A sync block or an authentication text above this is refused.
constexpr int32_t kMaxSideData = 64 * 1024;

// Holds a shared pointer because pending handlers own the connection as well; the gateway flag
// records which family of entries may use it.
struct Connector {
  std::shared_ptr<Connection> connection;
  bool gateway = false;
  Wire::Bytes syncInfo;
};

// Must be used under Net::Lock(). The map is never destroyed, so its connections are not torn down
// during process exit.
std::map<uint64_t, Connector>& Connectors() {
  static auto& connectors = *new std::map<uint64_t, Connector>;
  return connectors;
}

// An id created by the other family counts as missing, so a gateway entry cannot drive a classic
// connector. The caller holds the lock, and the pointer is good only until the connector is
// released.
Connector* Find(uint64_t id, bool gateway) {
  const auto found = Connectors().find(id);
  if (found == Connectors().end() || found->second.gateway != gateway) return nullptr;
  return &found->second;
}

std::vector<std::string> Texts(const uint8_t* bytes, int32_t length, bool& ok) {
  // A negative length is read as empty input, since it would otherwise turn into a huge size.
  Wire::Reader reader(bytes, length > 0 ? length : 0);
  std::vector<std::string> texts;
  const size_t count = reader.Count();
  // Each text takes at least its count.
  if (count > reader.Left() / 4) {
    // With 40 bytes left, a count of 11 ends here, before the loop can allocate for texts that
    // cannot exist.
    ok = false;
    return texts;
  }
  for (size_t i = 0; i < count; ++i) texts.push_back(reader.Text());
  ok = reader.Ok();
  return texts;
}

// Creating the same id twice succeeds without change: the first connection stays, along with its
// original reconnect setting.
int32_t Create(uint64_t id, bool gateway, bool autoReconnect) {
  const std::lock_guard lock(Net::Lock());
  if (id == 0) return kUnknown;
  Connector* existing = Find(id, gateway);
  if (existing) return kSuccess;
  // Find has ruled out the same family, so an id found here belongs to the other one.
  if (Connectors().contains(id)) return kUnknown;
  Connectors()[id] = {std::make_shared<Connection>(id, gateway, autoReconnect), gateway, {}};
  return kSuccess;
}

void Release(uint64_t id, bool gateway) {
  const std::lock_guard lock(Net::Lock());
  if (Connector* connector = Find(id, gateway)) {
    // Closing comes first: erasing alone would leave the link running, as its pending handlers
    // also own the connection.
    connector->connection->Close();
    Connectors().erase(id);
  }
}

}  // namespace

// An id sits in at most one family, so at least one of these calls finds nothing.
void ReleasePeerConnections(uint64_t peer) {
  Release(peer, false);
  Release(peer, true);
}

NATIVE_ENTRY int32_t nimbra_connector_create(uint64_t id, int32_t, bool, bool autoReconnect,
                                             int32_t) {
  return Create(id, false, autoReconnect);
}

// Parses the whole record before taking the lock or changing anything. Fields without a use are
// still read, because each read moves the position to the next one.
NATIVE_ENTRY int32_t nimbra_connector_initialize(uint64_t id, int32_t, const uint8_t* bytes,
                                                 int32_t length) {
  Wire::Reader reader(bytes, length > 0 ? length : 0);
  reader.U32();  // the buffer size: buffers grow as needed
  reader.U32();  // the largest message sent is bounded by the one received
  const uint32_t maxReceive = reader.U32();
  const int32_t encryption = reader.I32();
  const int32_t keyMaking = reader.I32();
  reader.Text();
  const uint32_t timeout = reader.U32();
  reader.U32();
  const bool clear = reader.Bool();
  reader.U32();
  if (!reader.Ok() || length < 1) return kInvalidArgument;
  if (encryption != 0 || keyMaking != 0) return kNotSupported;
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  if (!connector) return kUnknown;
  Connection::Options options;
  // Counted in seconds; zero keeps the default of 10.
  if (timeout > 0) options.timeout = std::chrono::seconds(timeout);
  // Zero, or 16 times the default and more, is ignored and the default limit stays; no error is
  // returned.
  if (maxReceive > 0 && maxReceive < Wire::kDefaultMaxMessage * 16) options.maxMessage = maxReceive;
  options.clearOnReconnect = clear;
  // Replaces the options as a whole, so nothing from an earlier initialize survives. The new
  // message limit bounds sends at once and receives from the next link on.
  connector->connection->SetOptions(options);
  return kSuccess;
}

NATIVE_ENTRY int32_t nimbra_connector_connect(uint64_t id, int32_t, const char* url,
                                              bool clearBuffer) {
  if (!url) return kInvalidArgument;
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  return connector ? connector->connection->Connect({url}, clearBuffer) : kUnknown;
}

// Addresses are tried in list order; a refusal moves on to the next, while a timeout ends the
// attempt.
NATIVE_ENTRY int32_t nimbra_connector_connectIPs(uint64_t id, int32_t, const uint8_t* bytes,
                                                 int32_t length, bool clearBuffer) {
  bool ok = false;
  std::vector<std::string> addresses = Texts(bytes, length, ok);
  if (!ok || addresses.empty()) return kInvalidArgument;
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  return connector ? connector->connection->Connect(std::move(addresses), clearBuffer) : kUnknown;
}

// Unread blocks survive the change of link, as the buffer is not cleared.
NATIVE_ENTRY int32_t nimbra_connector_relayconnect(uint64_t id) {
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  return connector ? connector->connection->Relay(false) : kUnknown;
}

NATIVE_ENTRY int32_t nimbra_connector_disconnect(uint64_t id) {
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  return connector ? connector->connection->Disconnect() : kUnknown;
}

NATIVE_ENTRY bool nimbra_connector_writeData(uint64_t id, const uint8_t* data, int32_t size,
                                             bool rawUdp, uint32_t) {
  // Null is accepted with size 0, which stands for an empty block. A negative size must stop here,
  // before it is converted to an unsigned one.
  if (size < 0 || (!data && size > 0)) return false;
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  if (!connector) return false;
  if (rawUdp) return connector->connection->SendDatagram(data, size);
  return connector->connection->Send(Wire::kData, Wire::Bytes(data, data + size));
}

// This route travels with its count in front of one message's data, and leaves the route stored by
// nimbra_connector_setRouteInfo alone.
NATIVE_ENTRY bool nimbra_connector_writeRoute(uint64_t id, const uint8_t* data, int32_t size,
                                              int32_t, const uint8_t* route, int32_t routeLength) {
  if (size < 0 || (!data && size > 0) || !route || routeLength < 1) return false;
  Wire::Writer body;
  body.Counted(route, routeLength).Raw(data, size);
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  return connector && connector->connection->Send(Wire::kRouted, body.Take());
}

// False covers an unknown id, an empty queue and a buffer that is too small alike.
NATIVE_ENTRY bool nimbra_connector_readData(uint64_t id, uint8_t* buffer, int32_t* size,
                                            bool rawUdp) {
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  return connector && connector->connection->Read(buffer, size, rawUdp);
}

NATIVE_ENTRY int32_t nimbra_connector_sendPing(uint64_t id) {
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  return connector ? connector->connection->Ping() : -1;
}

// The echo server asks for no authentication, protocol version or client type; they are kept
// for nothing and never logged.
NATIVE_ENTRY void nimbra_connector_set_authInfo(uint64_t, int32_t, const char*, int32_t,
                                                const char*, const char*, const char*) {}
NATIVE_ENTRY void nimbra_connector_set_protocol_version(uint64_t, int32_t, int32_t) {}
NATIVE_ENTRY void nimbra_connector_set_clientType(uint64_t, int32_t) {}

// Takes effect when the next link is made, not on a live one; a negative value leaves the system's
// default.
NATIVE_ENTRY void nimbra_connector_set_sockLinger(uint64_t id, int32_t linger) {
  const std::lock_guard lock(Net::Lock());
  if (Connector* connector = Find(id, false)) connector->connection->SetLinger(linger);
}

// Success means the route was stored. It is sent now if connected, and again on every later link.
NATIVE_ENTRY int32_t nimbra_connector_setRouteInfo(uint64_t id, int32_t, const uint8_t* route,
                                                   int32_t length) {
  if (!route || length < 1 || length > kMaxSideData) return kInvalidArgument;
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  if (!connector) return kUnknown;
  connector->connection->SetRoute(Wire::Bytes(route, route + length));
  return kSuccess;
}

// The bytes are copied, so the caller may reuse its array; length 0 empties the stored block.
NATIVE_ENTRY int32_t nimbra_connector_set_syncInfo(uint64_t id, uint32_t, const uint8_t* data,
                                                   int32_t length) {
  if (length < 0 || length > kMaxSideData || (!data && length > 0)) return kInvalidArgument;
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  if (!connector) return kUnknown;
  connector->syncInfo.assign(data, data + length);
  return kSuccess;
}

// The record is the address text, then the server id, which stays 0 until the server has sent a
// route change.
NATIVE_ENTRY bool nimbra_connector_get_connectedInfo(uint64_t id, uint8_t* buffer, int32_t size) {
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, false);
  std::string address;
  uint64_t serverId = 0;
  if (!connector || !connector->connection->Info(address, serverId)) return false;
  Wire::Writer record;
  record.Text(address).U64(serverId);
  return Wire::Fill(record.Data(), buffer, size);
}

// Closes without a notification and frees the id, which may then be created again as either kind.
NATIVE_ENTRY void nimbra_connector_clear_observer(uint64_t id) { Release(id, false); }

// ---- The gateway connector ----

NATIVE_ENTRY int32_t nimbra_k9xconnector_create(uint64_t id, bool) {
  // The gateway keeps its link up by itself.
  return Create(id, true, true);
}

// As in nimbra_connector_initialize, unused fields are read to reach the ones behind them.
NATIVE_ENTRY int32_t nimbra_k9xconnector_initialize(uint64_t id, const uint8_t* bytes,
                                                    int32_t length) {
  Wire::Reader reader(bytes, length > 0 ? length : 0);
  reader.U64();
  reader.Text();
  reader.Text();
  reader.I32();
  reader.I32();
  reader.I32();
  reader.Text();  // the token: kept by nobody, logged by nobody
  reader.U64();
  reader.Text();
  const size_t entries = reader.Count();
  // A pair of texts needs at least two 4-byte counts, so 80 bytes left allow no more than 10
  // pairs.
  if (entries > reader.Left() / 8) return kInvalidArgument;
  for (size_t i = 0; i < entries; ++i) {
    reader.Text();
    reader.Text();
  }
  const uint32_t maxMessage = reader.U32();
  const int32_t encryption = reader.I32();
  const int32_t compression = reader.I32();
  if (!reader.Ok() || length < 1) return kInvalidArgument;
  // Default (0) is this library's default, plain; none (1) and plain (1) say so outright.
  if ((encryption != 0 && encryption != 1) || (compression != 0 && compression != 1)) {
    return kNotSupported;
  }
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, true);
  if (!connector) return kUnknown;
  // The timeout and the clearing on reconnect keep their defaults, since this entry sets neither.
  Connection::Options options;
  if (maxMessage > 0 && maxMessage < Wire::kDefaultMaxMessage * 16) options.maxMessage = maxMessage;
  connector->connection->SetOptions(options);
  return kSuccess;
}

NATIVE_ENTRY int32_t nimbra_k9xconnector_connect(uint64_t id, const char* url, bool clearBuffer) {
  if (!url) return kInvalidArgument;
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, true);
  return connector ? connector->connection->Connect({url}, clearBuffer) : kUnknown;
}

NATIVE_ENTRY int32_t nimbra_k9xconnector_relayconnect(uint64_t id, bool force, bool clearBuffer) {
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, true);
  if (!connector) return kUnknown;
  // Without force a live link is kept.
  if (!force && connector->connection->Connected()) return kSuccess;
  // An attempt still in progress does not count as live, so even without force it is dropped and
  // started again.
  return connector->connection->Relay(clearBuffer);
}

NATIVE_ENTRY int32_t nimbra_k9xconnector_disconnect(uint64_t id) {
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, true);
  return connector ? connector->connection->Disconnect() : kUnknown;
}

// Says just that the connector exists; relaying before any connect is still refused with 4.
NATIVE_ENTRY bool nimbra_k9xconnector_canRelayconnect(uint64_t id) {
  const std::lock_guard lock(Net::Lock());
  return Find(id, true) != nullptr;
}

NATIVE_ENTRY bool nimbra_k9xconnector_writeData(uint64_t id, const uint8_t* payload,
                                                int32_t payloadLength, const uint8_t* meta,
                                                int32_t metaLength) {
  if (!meta || metaLength < 1 || payloadLength < 0 || (!payload && payloadLength > 0)) {
    return false;
  }
  Wire::Reader reader(meta, metaLength);
  // With a payload array of 1024 bytes and a leading length of 300, the first 300 bytes are sent.
  const int32_t length = reader.I32();
  // The metadata says how much of the payload goes; never more than the caller's array.
  if (!reader.Ok() || length < 0 || length > payloadLength) return false;
  Wire::Writer body;
  // The metadata goes out whole, its leading length included, and counted so that the receiver can
  // split it from the payload.
  body.Counted(meta, metaLength).Raw(payload, length);
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, true);
  return connector && connector->connection->Send(Wire::kGateway, body.Take());
}

NATIVE_ENTRY bool nimbra_k9xconnector_readData(uint64_t id, uint8_t* payload,
                                               int32_t* payloadLength, uint8_t* meta,
                                               int32_t* metaLength) {
  const std::lock_guard lock(Net::Lock());
  Connector* connector = Find(id, true);
  return connector && connector->connection->ReadMessage(payload, payloadLength, meta, metaLength);
}
