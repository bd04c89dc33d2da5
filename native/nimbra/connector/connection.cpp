/*
 * Drives one link through connecting, reading, writing and automatic retries as a chain of
 * asynchronous handlers. Attempt walks the address list and ends in Established or Failed; once
 * connected, ReadMore cuts the stream into messages for Handle, and a broken stream goes through
 * Lost, which either stops or starts retrying through Failed. DropLink and each attempt raise the
 * generation number, and every handler compares it with the one it started under, so a late
 * completion cannot touch a newer link. Handlers also hold a shared pointer, so the connection
 * outlives its pending operations.
 */
#include "nimbra/connector/connection.h"

#include "nimbra/bridge/bridge.h"

namespace {

// Codes of the SDK's connector table.
constexpr int32_t kSuccess = 0, kTimeout = 3, kInvalidArgument = 4, kConnectFailed = 201,
                  kIsConnecting = 202, kPeerClose = 204, kRecvError = 208, kOverflow = 213;
// Connection states.
constexpr int32_t kReconnecting = 1, kReconnected = 2, kError = 4;
// Method ids of the peer.
constexpr int32_t kDataWaiting = 1001, kDatagramWaiting = 1002, kPingAnswer = 1003;

// What may wait, unread, before the connection stops reading from the server.
constexpr size_t kMaxQueued = 4 << 20;
constexpr size_t kMaxOutgoing = 8 << 20;
constexpr std::chrono::milliseconds kRetryPause{300};

Wire::Bytes ResultRecord(int32_t code) {
  Wire::Writer writer;
  writer.I32(code).Text("").I32(0).I32(0).I64(0);
  return writer.Take();
}

// A steady clock, since ping times are differences and must not jump when the wall clock is set.
uint64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

Connection::Connection(uint64_t peer, bool gateway, bool autoReconnect)
    : peer_(peer),
      gateway_(gateway),
      autoReconnect_(autoReconnect),
      socket_(Net::Io()),
      udp_(Net::Io()),
      resolver_(Net::Io()),
      timer_(Net::Io()),
      chunk_(64 * 1024),
      datagram_(64 * 1024) {}

// The whole list is checked before anything changes, so a malformed address leaves the current
// link and buffers as they were. Success means only that an attempt began; its outcome comes later
// through Notify.
int32_t Connection::Connect(std::vector<std::string> addresses, bool clearBuffer) {
  if (addresses.empty()) return kInvalidArgument;
  for (const std::string& address : addresses) {
    std::string host, port;
    if (!Net::SplitAddress(address, host, port)) return kInvalidArgument;
  }
  // Reconnecting does not count as busy: a call then takes over from the automatic retries, and
  // its failure is reported instead of retried.
  if (state_ == State::kConnecting || state_ == State::kConnected) return kIsConnecting;
  if (clearBuffer) received_.clear();
  addresses_ = std::move(addresses);
  purpose_ = Purpose::kConnect;
  state_ = State::kConnecting;
  Attempt(0);
  return kSuccess;
}

// Reuses the addresses of the last accepted Connect, so it is refused before the first one. Unlike
// Connect, it interrupts a live link or a running attempt.
int32_t Connection::Relay(bool clearBuffer) {
  if (addresses_.empty()) return kInvalidArgument;
  DropLink();
  if (clearBuffer) received_.clear();
  purpose_ = Purpose::kRelay;
  state_ = State::kConnecting;
  Attempt(0);
  return kSuccess;
}

int32_t Connection::Disconnect() {
  DropLink();
  state_ = State::kIdle;
  Notify(Purpose::kConnect, -1);
  return kSuccess;
}

// The flag is set first and never cleared, so pending handlers return and neither Notify nor
// ReportState speaks again.
void Connection::Close() {
  closed_ = true;
  DropLink();
  state_ = State::kIdle;
}

void Connection::DropLink() {
  // Cancelling cannot recall a handler whose operation has already completed; raising the
  // generation makes such a handler return.
  ++generation_;
  asio::error_code ignored;
  resolver_.cancel();
  timer_.cancel();
  socket_.close(ignored);
  udp_.close(ignored);
  // Half a message from the old link must not be joined to the first bytes of the next.
  deframer_.Clear();
  outgoing_.clear();
  // The handlers that would reset these flags now return early, so it is done here; otherwise the
  // next link would never read or write.
  writing_ = false;
  reading_ = false;
}

// Tries the address at this index and moves on to the next after a refusal. With two refused
// addresses it is called with 0, 1 and 2, and 2 ends in Failed with 201.
void Connection::Attempt(size_t index) {
  if (index >= addresses_.size()) {
    Failed(kConnectFailed);
    return;
  }
  std::string host, port;
  Net::SplitAddress(addresses_[index], host, port);
  const uint64_t generation = ++generation_;
  auto self = shared_from_this();
  // The timer does not report by itself: it sets this flag and aborts the operation, whose handler
  // then reports a timeout instead of trying the next address.
  auto timedOut = std::make_shared<bool>(false);
  // One limit covers both name lookup and connecting, and each address starts it anew.
  timer_.expires_after(options_.timeout);
  timer_.async_wait([this, self, generation, timedOut](const asio::error_code& error) {
    if (error || closed_ || generation != generation_) return;
    *timedOut = true;
    asio::error_code ignored;
    resolver_.cancel();
    socket_.close(ignored);
  });
  const auto connect = [this, self, generation, index,
                        timedOut](const std::vector<asio::ip::tcp::endpoint>& endpoints) {
    asio::async_connect(
        socket_, endpoints,
        [this, self, generation, index, timedOut](const asio::error_code& error,
                                                  const asio::ip::tcp::endpoint& endpoint) {
          if (closed_ || generation != generation_) return;
          if (error) {
            if (*timedOut) return Failed(kTimeout);
            return Attempt(index + 1);
          }
          // Still running, the timer would close the connected socket when it expired.
          timer_.cancel();
          asio::error_code ignored;
          socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
          if (linger_ >= 0) socket_.set_option(asio::socket_base::linger(true, linger_), ignored);
          // The server takes datagrams on the port number of its stream listener.
          udp_.open(endpoint.protocol() == asio::ip::tcp::v4() ? asio::ip::udp::v4()
                                                               : asio::ip::udp::v6(),
                    ignored);
          // On a datagram socket this sends nothing; it fixes the remote end, so sends need no
          // address and datagrams from elsewhere are not received. A failure here leaves the
          // stream usable.
          udp_.connect({endpoint.address(), endpoint.port()}, ignored);
          peerAddress_ = endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
          Established();
        });
  };
  // Numeric addresses and names below "localhost" need no resolver (and so no resolver thread).
  const auto portNumber = static_cast<uint16_t>(std::stoi(port));
  asio::error_code numeric;
  const asio::ip::address address = asio::ip::make_address(host, numeric);
  if (!numeric) return connect({{address, portNumber}});
  if (host == "localhost" || host.ends_with(".localhost")) {
    return connect({{asio::ip::make_address("127.0.0.1"), portNumber}});
  }
  resolver_.async_resolve(
      host, port,
      [this, self, generation, index, timedOut, connect](
          const asio::error_code& error, const asio::ip::tcp::resolver::results_type& results) {
        if (closed_ || generation != generation_) return;
        if (error) {
          if (*timedOut) return Failed(kTimeout);
          return Attempt(index + 1);
        }
        connect(std::vector<asio::ip::tcp::endpoint>(results.begin(), results.end()));
      });
}

void Connection::Established() {
  const Purpose purpose = purpose_;
  // Set before the calls below, since ReadMore and Send do nothing in another state.
  state_ = State::kConnected;
  deframer_ = Wire::Deframer(options_.maxMessage);
  ReadMore();
  ReadDatagrams();
  // Repeated on every link and queued before the notification, so it precedes whatever the client
  // sends in reply.
  if (!route_.empty()) Send(Wire::kSetRoute, route_);
  if (purpose == Purpose::kReconnect) {
    ReportState(kReconnected, kSuccess);
  } else {
    Notify(purpose, kSuccess);
  }
}

void Connection::Failed(int32_t code) {
  // Makes the attempt's own timer stale, which may still be pending after a quick refusal.
  ++generation_;
  asio::error_code ignored;
  socket_.close(ignored);
  // In a retry round the code is dropped: Lost has already reported the break, and Established
  // reports when the link is restored.
  if (purpose_ == Purpose::kReconnect && !closed_) {
    // Keeps trying until the server is back or the caller disconnects.
    state_ = State::kReconnecting;
    auto self = shared_from_this();
    const uint64_t generation = generation_;
    timer_.expires_after(kRetryPause);
    timer_.async_wait([this, self, generation](const asio::error_code& error) {
      if (error || closed_ || generation != generation_) return;
      Attempt(0);
    });
    return;
  }
  state_ = State::kIdle;
  Notify(purpose_, code);
}

void Connection::ReadMore() {
  if (reading_ || state_ != State::kConnected) return;
  // Leaving bytes unread lets TCP flow control slow the server down.
  if (Queued() >= kMaxQueued) return;  // resumed by Read
  reading_ = true;
  auto self = shared_from_this();
  const uint64_t generation = generation_;
  socket_.async_read_some(asio::buffer(chunk_),
                          [this, self, generation](const asio::error_code& error, size_t size) {
                            if (closed_ || generation != generation_) return;
                            reading_ = false;
                            if (error) return Lost(kPeerClose, false);
                            deframer_.Add(chunk_.data(), size);
                            uint8_t kind = 0;
                            Wire::Bytes body;
                            // A chunk may hold several messages, or just part of one, which then
                            // waits for the next read.
                            for (;;) {
                              const Wire::Deframer::Step step = deframer_.Next(kind, body);
                              if (step == Wire::Deframer::Step::kNeedMore) break;
                              if (step == Wire::Deframer::Step::kOversized)
                                return Lost(kOverflow, true);
                              if (step == Wire::Deframer::Step::kEmpty)
                                return Lost(kRecvError, true);
                              Handle(kind, body);
                              // Handle may have dropped the link, which clears the deframer and
                              // starts a new generation.
                              if (generation != generation_) return;
                            }
                            ReadMore();
                          });
}

void Connection::ReadDatagrams() {
  auto self = shared_from_this();
  const uint64_t generation = generation_;
  udp_.async_receive(asio::buffer(datagram_), [this, self, generation](
                                                  const asio::error_code& error, size_t size) {
    if (closed_ || generation != generation_) return;
    // A refused datagram (nobody listening) is no reason to drop the stream.
    if (error && error != asio::error::connection_refused) return;
    // With 1024 waiting, further datagrams are read and thrown away, so the oldest are kept and
    // memory stays bounded.
    if (!error && datagrams_.size() < 1024) {
      datagrams_.emplace_back(datagram_.begin(), datagram_.begin() + static_cast<long>(size));
      Bridge::PostVoidMethod(peer_, kDatagramWaiting);
    }
    ReadDatagrams();
  });
}

void Connection::Handle(uint8_t kind, Wire::Bytes& body) {
  switch (kind) {
    case Wire::kData:
      if (gateway_) return Lost(kRecvError, true);
      received_.push_back(std::move(body));
      Bridge::PostVoidMethod(peer_, kDataWaiting);
      return;
    case Wire::kGateway: {
      Wire::Reader reader(body);
      // Read only to check that the metadata count fits; the body is kept whole and ReadMessage
      // splits it again.
      reader.Counted();
      if (!gateway_ || !reader.Ok()) return Lost(kRecvError, true);
      received_.push_back(std::move(body));
      Bridge::PostVoidMethod(peer_, kDataWaiting);
      return;
    }
    case Wire::kPong: {
      Wire::Reader reader(body);
      const uint32_t sequence = reader.U32();
      const uint64_t sent = reader.U64();
      if (!reader.Ok() || body.size() != 12) return Lost(kRecvError, true);
      if (gateway_) return;
      const uint64_t now = NowMicros();
      Wire::Writer answer;
      // Microseconds become milliseconds: 42700 apart gives 42. An echoed time ahead of the clock
      // gives 0 instead of wrapping round.
      answer.U32(sequence).U64(now > sent ? (now - sent) / 1000 : 0);
      Bridge::PostVoidMethodBuffer(peer_, kPingAnswer, answer.Take());
      return;
    }
    case Wire::kRouteChanged: {
      Wire::Reader reader(body);
      serverId_ = reader.U64();
      if (!reader.Ok() || body.size() != 8) return Lost(kRecvError, true);
      if (!gateway_) Bridge::PostMessage(peer_, "OnRouteChangedProc", std::to_string(serverId_));
      return;
    }
    default:
      if (listener_.message && listener_.message(kind, body)) return;
      return Lost(kRecvError, true);
  }
}

void Connection::Lost(int32_t code, bool protocolError) {
  DropLink();
  if (autoReconnect_ && !protocolError && !closed_) {
    if (options_.clearOnReconnect) received_.clear();
    state_ = State::kReconnecting;
    purpose_ = Purpose::kReconnect;
    ReportState(kReconnecting, code);
    // Reuses the retry branch of Failed, so the first attempt also waits 300 ms.
    Failed(code);
    return;
  }
  // A server that speaks garbage is not tried again by itself.
  state_ = State::kIdle;
  ReportState(kError, code);
}

bool Connection::Send(Wire::Kind kind, const Wire::Bytes& body) {
  if (state_ != State::kConnected) return false;
  if (body.size() + 1 > options_.maxMessage + 1) return false;
  size_t queued = 0;
  // The message being written stays in the queue until its handler runs, so it counts too.
  for (const Wire::Bytes& message : outgoing_) queued += message.size();
  if (queued + body.size() > kMaxOutgoing) return false;
  outgoing_.push_back(Wire::Frame(kind, body));
  WriteMore();
  return true;
}

void Connection::WriteMore() {
  if (writing_ || outgoing_.empty()) return;
  writing_ = true;
  auto self = shared_from_this();
  const uint64_t generation = generation_;
  // The buffer points into the front element, which must stay put until the handler runs;
  // appending to a deque does not move it. The writing flag keeps a second write from mixing its
  // bytes into this one.
  asio::async_write(socket_, asio::buffer(outgoing_.front()),
                    [this, self, generation](const asio::error_code& error, size_t) {
                      if (closed_ || generation != generation_) return;
                      writing_ = false;
                      if (error) return Lost(kPeerClose, false);
                      outgoing_.pop_front();
                      WriteMore();
                    });
}

// Sends at once, outside the outgoing queue; true says the system took the datagram, not that it
// arrived.
bool Connection::SendDatagram(const uint8_t* data, size_t size) {
  if (state_ != State::kConnected || size > 65000) return false;
  asio::error_code error;
  udp_.send(asio::buffer(data, size), 0, error);
  return !error;
}

int32_t Connection::Ping() {
  if (gateway_ || state_ != State::kConnected) return -1;
  // Numbers run from 1 to INT32_MAX and then start at 1 again, so one is never mistaken for the -1
  // of failure.
  pingSequence_ = pingSequence_ == INT32_MAX ? 1 : pingSequence_ + 1;
  Wire::Writer body;
  body.U32(static_cast<uint32_t>(pingSequence_)).U64(NowMicros());
  return Send(Wire::kPing, body.Take()) ? pingSequence_ : -1;
}

void Connection::SetRoute(Wire::Bytes route) {
  route_ = std::move(route);
  if (state_ == State::kConnected) Send(Wire::kSetRoute, route_);
}

bool Connection::Read(uint8_t* buffer, int32_t* size, bool udp) {
  std::deque<Wire::Bytes>& queue = udp ? datagrams_ : received_;
  if (!buffer || !size || *size < 0 || queue.empty() || gateway_) return false;
  const Wire::Bytes& block = queue.front();
  if (block.size() > static_cast<size_t>(*size)) return false;
  if (!block.empty()) std::memcpy(buffer, block.data(), block.size());
  *size = static_cast<int32_t>(block.size());
  // Comes after the copy because block refers into the queue.
  queue.pop_front();
  // Reading may have paused on a full queue, and nothing else would start it again.
  ReadMore();
  return true;
}

// Splits a stored body into metadata and payload. Sizes and pointers are checked before the first
// copy, so a refusal leaves the message queued and both sizes untouched.
bool Connection::ReadMessage(uint8_t* payload, int32_t* payloadSize, uint8_t* meta,
                             int32_t* metaSize) {
  if (!gateway_ || !payloadSize || !metaSize || *payloadSize < 0 || *metaSize < 0) return false;
  if (received_.empty()) return false;
  const Wire::Bytes& message = received_.front();
  Wire::Reader reader(message);
  const Wire::Bytes record = reader.Counted();
  // What follows the metadata is the payload: with a 12-byte record in front of 300 bytes, this is
  // 300.
  const size_t bodySize = reader.Left();
  if (record.size() > static_cast<size_t>(*metaSize) ||
      bodySize > static_cast<size_t>(*payloadSize) || (bodySize && !payload) ||
      (!record.empty() && !meta)) {
    return false;
  }
  if (bodySize) std::memcpy(payload, reader.Position(), bodySize);
  if (!record.empty()) std::memcpy(meta, record.data(), record.size());
  *payloadSize = static_cast<int32_t>(bodySize);
  *metaSize = static_cast<int32_t>(record.size());
  received_.pop_front();
  ReadMore();
  return true;
}

bool Connection::Info(std::string& address, uint64_t& serverId) const {
  if (state_ != State::kConnected) return false;
  address = peerAddress_;
  serverId = serverId_;
  return true;
}

void Connection::Notify(Purpose purpose, int32_t code) {
  if (closed_) return;
  if (listener_.connected) return listener_.connected(code);
  // -1 marks a disconnect, which always succeeds.
  if (code == -1) return Bridge::PostBuffer(peer_, "OnDisconnectProc", ResultRecord(kSuccess));
  Bridge::PostBuffer(peer_, purpose == Purpose::kRelay ? "OnRelayConnectedProc" : "OnConnected",
                     ResultRecord(code));
}

void Connection::ReportState(int32_t state, int32_t code) {
  if (closed_) return;
  if (listener_.state) return listener_.state(state, code);
  Bridge::PostResultBuffer(peer_, "OnStateChangedProc", state, ResultRecord(code));
}

// Counts whole stored bodies, metadata included; datagrams have their own limit.
size_t Connection::Queued() const {
  size_t bytes = 0;
  for (const Wire::Bytes& block : received_) bytes += block.size();
  return bytes;
}
