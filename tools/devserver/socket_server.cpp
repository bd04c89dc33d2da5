/*
 * Runs the echo and relay servers on one asio event loop with a single thread. An accepted socket
 * becomes a Session, which cuts its byte stream into messages and hands each to Echo or Relay;
 * answers go back through the session's queue. The relay keeps rooms: a client creates one,
 * players log in and report ready, and from then on a timer gathers their inputs into numbered
 * frames. Rooms, players and sessions are touched only by handlers on that thread, so they have no
 * locks.
 */
#include "socket_server.h"

#include <openssl/rand.h>

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include <asio.hpp>
#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "nimbra/wire/wire.h"

namespace {

using asio::ip::tcp;
using asio::ip::udp;

// Lock-step result codes.
constexpr int32_t kRoomNotFound = 8, kUserNotFound = 9, kUninitialized = 12, kAlreadyLogged = 14;
// Limit in bytes for the data of one kInput or kBroadcast. A message of 1023 bytes passes; one of
// 1024 is dropped without an answer and the session stays open.
constexpr size_t kMaxRelayData = 1023;
// Frames a room keeps for players who come late or come back: ten minutes at 15 a second.
constexpr size_t kMaxHistory = 9000;

// Two digits a byte, so `RandomHex(8)` gives 16 characters.
std::string RandomHex(int bytes) {
  std::string random(bytes, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(random.data()), bytes);
  std::string hex;
  // Read as unsigned char, since a plain char may be signed and a byte such as 0xff would then be
  // formatted as a negative number.
  for (const unsigned char byte : random) hex += fmt::format("{:02x}", byte);
  return hex;
}

// Writes the head that the relay's answers share and returns the same writer, so that a caller can
// chain the fields that follow.
Wire::Writer& Result(Wire::Writer& writer, int32_t code, std::string_view reason = "") {
  return writer.I32(code).Text(reason).I32(0).I32(0);
}

/// One client's stream: messages in through the handler, out through Send. Garbage, an oversized
/// length or a closed stream ends it.
class Session : public std::enable_shared_from_this<Session> {
 public:
  using Handler = std::function<void(Session&, uint8_t kind, Wire::Bytes& body)>;
  using Ended = std::function<void(Session&)>;

  // Only takes over the connected socket. Reading waits for Start, because `shared_from_this`
  // needs a shared_ptr that already owns the session.
  Session(tcp::socket socket, Handler handler, Ended ended)
      : socket_(std::move(socket)), handler_(std::move(handler)), ended_(std::move(ended)) {}

  // Call once, after `make_shared`. Without `no_delay`, small messages could be held back to be
  // joined with later ones, which would delay the frames.
  void Start() {
    asio::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    Read();
  }

  // Queues the framed message and returns before it is written. Once the session is closed,
  // messages are dropped silently. Call it on the event loop's thread, as the queue has no lock.
  void Send(Wire::Kind kind, const Wire::Bytes& body) {
    if (closed_) return;
    outgoing_.push_back(Wire::Frame(kind, body));
    // The message being written stays at the front of the queue, so a size of 1 means that no
    // write is under way. Starting a second one could mix the bytes of two messages.
    if (outgoing_.size() == 1) Write();
  }

  void Close() {
    if (closed_) return;
    // Set before anything else, so that a second Close does nothing and the callbacks of the
    // cancelled read and write return at once. Messages still queued are lost.
    closed_ = true;
    asio::error_code ignored;
    socket_.close(ignored);
    if (ended_) ended_(*this);
  }

 private:
  void Read() {
    // The callback's copy keeps the session alive while the read is pending, even if no set or
    // room holds it any more.
    auto self = shared_from_this();
    socket_.async_read_some(asio::buffer(chunk_),
                            [this, self](const asio::error_code& error, size_t size) {
                              if (closed_) return;
                              if (error) return Close();
                              deframer_.Add(chunk_.data(), size);
                              uint8_t kind = 0;
                              Wire::Bytes body;
                              // One read may bring several messages or just a piece of one. The
                              // loop handles the complete ones, and the deframer keeps the rest
                              // for the next read.
                              for (;;) {
                                const auto step = deframer_.Next(kind, body);
                                if (step == Wire::Deframer::Step::kNeedMore) break;
                                // After a broken frame there is no telling where the next message
                                // begins, so the stream cannot go on.
                                if (step != Wire::Deframer::Step::kMessage) return Close();
                                handler_(*this, kind, body);
                                // The handler may have closed the session; messages that came in
                                // the same read are then left unhandled.
                                if (closed_) return;
                              }
                              Read();
                            });
  }

  void Write() {
    auto self = shared_from_this();
    // The buffer must stay in place until the callback. Send may append meanwhile, which in a
    // deque does not move the elements already there.
    asio::async_write(socket_, asio::buffer(outgoing_.front()),
                      [this, self](const asio::error_code& error, size_t) {
                        if (closed_) return;
                        if (error) return Close();
                        outgoing_.pop_front();
                        if (!outgoing_.empty()) Write();
                      });
  }

  tcp::socket socket_;
  Handler handler_;
  Ended ended_;
  Wire::Deframer deframer_;
  std::array<uint8_t, 16384> chunk_{};
  std::deque<Wire::Bytes> outgoing_;
  bool closed_ = false;
};

// One lock-step game. Logged-in players are in `sessions`, while `users` lists everyone who may
// log in.
struct Room {
  // The position plus one is the player's id, so the order must not change once the room is made.
  std::vector<std::string> users;
  int32_t intervalMs = 66;
  bool autoStart = false;
  std::map<std::string, std::shared_ptr<Session>> sessions;  // by user
  // A set, so that a player who reports ready twice counts once towards the start.
  std::set<std::string> ready;
  std::vector<Wire::Bytes> pending;  // relay records since the last frame
  std::vector<Wire::Bytes> history;  // frames sent, in order
  // Null until the frames start, which is also how kReady knows whether to start them.
  std::unique_ptr<asio::steady_timer> timer;
  std::chrono::steady_clock::time_point start;
  // Id of the last frame sent: 0 before the first, which gets 1.
  int32_t frameId = 0;
};

}  // namespace

// `io` comes first so that it is destroyed last: the sockets, sessions and timers below are built
// on it.
struct SocketServer::Impl {
  asio::io_context io;
  tcp::acceptor echo{io};
  udp::socket datagrams{io};
  tcp::acceptor relay{io};
  std::thread thread;
  // One buffer and one sender are enough, because the next receive starts only after the answer
  // has been sent. The size holds the largest UDP datagram whole.
  std::array<uint8_t, 65536> datagram{};
  udp::endpoint sender;
  std::map<std::string, Room> rooms;
  // The room and user of each logged-in relay session.
  std::map<Session*, std::pair<std::string, std::string>> players;
  // Owns the open sessions, and lets FindSession turn a plain reference back into a shared_ptr.
  std::set<std::shared_ptr<Session>> sessions;

  // Port 0 asks the system for a free one. Returns false when a port cannot be had, and may then
  // be called again.
  bool Bind(int tcpPort, int relayPort) {
    asio::error_code error;
    const auto loopback = asio::ip::make_address("127.0.0.1");
    // Fresh sockets, because an earlier attempt may have left these open or bound.
    echo = tcp::acceptor(io);
    relay = tcp::acceptor(io);
    datagrams = udp::socket(io);
    echo.open(tcp::v4(), error);
    echo.set_option(tcp::acceptor::reuse_address(true), error);
    if (error || echo.bind({loopback, static_cast<uint16_t>(tcpPort)}, error)) return false;
    // Read back instead of using `tcpPort`, which may be 0: if the system picked 50123 for TCP,
    // UDP has to bind 50123 too.
    const uint16_t port = echo.local_endpoint().port();
    datagrams.open(udp::v4(), error);
    if (error || datagrams.bind({loopback, port}, error)) return false;
    relay.open(tcp::v4(), error);
    relay.set_option(tcp::acceptor::reuse_address(true), error);
    if (error || relay.bind({loopback, static_cast<uint16_t>(relayPort)}, error)) return false;
    // Listening starts after all three binds, so an attempt that fails on the way takes no
    // connections.
    echo.listen(asio::socket_base::max_listen_connections, error);
    relay.listen(asio::socket_base::max_listen_connections, error);
    return !error;
  }

  // Takes one connection, then arms itself again. The acceptor is captured by reference and has to
  // outlive the pending call, as the members of Impl do.
  void Accept(tcp::acceptor& acceptor, bool isRelay) {
    acceptor.async_accept(
        [this, &acceptor, isRelay](const asio::error_code& error, tcp::socket socket) {
          if (error) {
            // Reported when the acceptor is closed or the wait cancelled; accepting again would be
            // pointless. Other errors concern one connection and do not end the loop.
            if (error == asio::error::operation_aborted) return;
          } else {
            auto handler = [this, isRelay](Session& session, uint8_t kind, Wire::Bytes& body) {
              isRelay ? Relay(session, kind, body) : Echo(session, kind, body);
            };
            auto session = std::make_shared<Session>(std::move(socket), handler,
                                                     [this](Session& ended) { Ended(ended); });
            sessions.insert(session);
            session->Start();
          }
          Accept(acceptor, isRelay);
        });
  }

  void Receive() {
    datagrams.async_receive_from(
        asio::buffer(datagram), sender, [this](const asio::error_code& error, size_t size) {
          if (error == asio::error::operation_aborted) return;
          if (!error) {
            asio::error_code ignored;
            datagrams.send_to(asio::buffer(datagram.data(), size), sender, 0, ignored);
          }
          Receive();
        });
  }

  void Ended(Session& session) {
    Leave(session);
    // Handlers still hold the session; it goes once they return.
    for (auto it = sessions.begin(); it != sessions.end(); ++it) {
      if (it->get() == &session) {
        asio::post(io, [this, keep = *it] { sessions.erase(keep); });
        break;
      }
    }
  }

  // Undoes a login, on kLogout and when a session ends; a session that is not logged in is left as
  // it is. The name stays in the room's `users`, so the player can log in again.
  void Leave(Session& session) {
    if (const auto player = players.find(&session); player != players.end()) {
      if (const auto room = rooms.find(player->second.first); room != rooms.end()) {
        const auto held = room->second.sessions.find(player->second.second);
        if (held != room->second.sessions.end() && held->second.get() == &session) {
          room->second.sessions.erase(held);
        }
      }
      players.erase(player);
    }
  }

  void Echo(Session& session, uint8_t kind, Wire::Bytes& body) {
    switch (kind) {
      case Wire::kData:
      case Wire::kGateway:
        return session.Send(static_cast<Wire::Kind>(kind), body);
      case Wire::kPing:
        return session.Send(Wire::kPong, body);
      // Skips the counted block at the front and sends back only what follows it, as plain data.
      case Wire::kRouted: {
        Wire::Reader reader(body);
        reader.Counted();
        if (!reader.Ok()) return session.Close();
        return session.Send(Wire::kData,
                            Wire::Bytes(reader.Position(), reader.Position() + reader.Left()));
      }
      case Wire::kSetRoute: {
        // A server route names its server; any other route lands on server 1.
        Wire::Reader reader(body);
        const int32_t type = reader.I32();
        reader.Bool();
        const uint64_t server = type == 2 ? reader.U64() : 1;
        Wire::Writer answer;
        answer.U64(server);
        return session.Send(Wire::kRouteChanged, answer.Take());
      }
      default:
        return session.Close();
    }
  }

  // Messages build on each other: kLogin needs a room from kCreateRoom, and kReady, kInput and
  // kBroadcast need a login. Creating a room needs none.
  void Relay(Session& session, uint8_t kind, Wire::Bytes& body) {
    Wire::Reader reader(body);
    switch (kind) {
      case Wire::kCreateRoom: {
        const int32_t users = reader.I32();
        const int32_t interval = reader.I32();
        reader.I32();
        const bool autoStart = reader.Bool();
        Wire::Writer answer;
        // Between 1 and 64 users and 10 to 10000 ms a frame. A refusal has a user count of 0 where
        // a success has the real count, so both begin with the same fields.
        if (!reader.Ok() || users < 1 || users > 64 || interval < 10 || interval > 10000) {
          Result(answer, 4, "bad room").I32(0);
          return session.Send(Wire::kRoomCreated, answer.Take());
        }
        const std::string id = RandomHex(8);
        Room& room = rooms[id];
        room.intervalMs = interval;
        room.autoStart = autoStart;
        Result(answer, 0).I32(users);
        const auto endpoint = relay.local_endpoint();
        for (int32_t i = 0; i < users; ++i) {
          room.users.push_back(RandomHex(8));
          // One JSON text per user, with the room and user names that kLogin expects. The port
          // comes from the acceptor, since the system may have chosen it.
          answer.Text(WriteJson({{"url", fmt::format("tcp://127.0.0.1:{}", endpoint.port())},
                                 {"room", id},
                                 {"user", room.users.back()}}));
        }
        return session.Send(Wire::kRoomCreated, answer.Take());
      }
      case Wire::kLogin: {
        const std::string roomId = reader.Text();
        const std::string user = reader.Text();
        Wire::Writer answer;
        const auto room = rooms.find(roomId);
        int32_t code = 0;
        uint32_t playerId = 0;
        if (!reader.Ok() || room == rooms.end()) {
          code = kRoomNotFound;
        } else if (const auto at =
                       std::find(room->second.users.begin(), room->second.users.end(), user);
                   at == room->second.users.end()) {
          code = kUserNotFound;
        } else if (room->second.sessions.contains(user) || players.contains(&session)) {
          code = kAlreadyLogged;
        } else {
          // The first user gets 1, the second 2; 0 is left for a failed login.
          playerId = static_cast<uint32_t>(at - room->second.users.begin() + 1);
          room->second.sessions[user] = FindSession(session);
          players[&session] = {roomId, user};
        }
        Result(answer, code).U32(playerId);
        return session.Send(Wire::kLoginDone, answer.Take());
      }
      case Wire::kReady: {
        Room* room = RoomOf(session);
        Wire::Writer answer;
        Result(answer, room ? 0 : kUninitialized);
        // Sent before the history, so the client reads the result ahead of any frame that this
        // message brings.
        session.Send(Wire::kReadyDone, answer.Take());
        if (!room) return;
        room->ready.insert(players[&session].second);
        // A player who comes late or comes back gets every frame so far, in order.
        for (const Wire::Bytes& frame : room->history) session.Send(Wire::kFrame, frame);
        // Starts the frames once. With `autoStart` the first ready player is enough; otherwise a
        // room for 3 waits for the third different one.
        if (!room->timer && (room->autoStart || room->ready.size() == room->users.size())) {
          StartFrames(players[&session].first);
        }
        return;
      }
      // Gets no answer of its own: the record waits in `pending` and goes out with the next frame.
      // Both fields are read before `Ok` is asked, so one check covers them.
      case Wire::kInput: {
        const uint32_t sequence = reader.U32();
        const Wire::Bytes data = reader.Counted();
        Room* room = RoomOf(session);
        if (!reader.Ok() || !room || data.size() > kMaxRelayData) return;
        Wire::Writer record;
        record.I32(PlayerId(session)).I32(1).I32(0).Counted(data.data(), data.size());
        record.I32(static_cast<int32_t>(sequence));
        room->pending.push_back(record.Take());
        return;
      }
      // Goes out at once to every logged-in session of the room, the sender included, ready or
      // not. It is not added to `pending` or `history`, so latecomers do not get it.
      case Wire::kBroadcast: {
        const Wire::Bytes data = reader.Counted();
        Room* room = RoomOf(session);
        if (!reader.Ok() || !room || data.size() > kMaxRelayData) return;
        Wire::Writer frames;
        frames.I32(1).I32(room->frameId).I32(Tick(*room)).I32(1);
        frames.I32(PlayerId(session)).I32(1).I32(0).Counted(data.data(), data.size()).I32(0);
        for (auto& [user, other] : room->sessions)
          other->Send(Wire::kBroadcastFrames, frames.Data());
        return;
      }
      // Accepted and dropped. Without this case the default below would close the session.
      case Wire::kToServer:
        return;
      case Wire::kLogout: {
        Wire::Writer answer;
        // Worked out before Leave, which removes the entry that RoomOf looks up. The connection
        // stays open and can log in again.
        Result(answer, RoomOf(session) ? 0 : kUninitialized);
        session.Send(Wire::kLogoutDone, answer.Take());
        Leave(session);
        return;
      }
      default:
        return session.Close();
    }
  }

  std::shared_ptr<Session> FindSession(Session& session) {
    for (const auto& held : sessions) {
      if (held.get() == &session) return held;
    }
    return nullptr;
  }

  // Null for a session that is not logged in. Callers test this before they use
  // `players[&session]`, which would otherwise insert an empty entry.
  Room* RoomOf(Session& session) {
    const auto player = players.find(&session);
    if (player == players.end()) return nullptr;
    const auto room = rooms.find(player->second.first);
    return room == rooms.end() ? nullptr : &room->second;
  }

  // Only for a logged-in session: the room is used without a null check. Gives the same number as
  // the login answer.
  int32_t PlayerId(Session& session) {
    Room* room = RoomOf(session);
    const std::string& user = players[&session].second;
    const auto at = std::find(room->users.begin(), room->users.end(), user);
    return static_cast<int32_t>(at - room->users.begin() + 1);
  }

  // Milliseconds since the frames started, by a clock that changes of the system time do not move.
  static int32_t Tick(const Room& room) {
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - room.start)
                                    .count());
  }

  void StartFrames(const std::string& roomId) {
    Room& room = rooms[roomId];
    room.start = std::chrono::steady_clock::now();
    room.timer = std::make_unique<asio::steady_timer>(io);
    NextFrame(roomId, room.start);
  }

  void NextFrame(const std::string& roomId, std::chrono::steady_clock::time_point due) {
    Room& room = rooms[roomId];
    // Counted from the last due time, not from now, so delays do not add up. At 66 ms the frames
    // are due at 66, 132 and 198; if the first runs at 71, the second is still due at 132.
    due += std::chrono::milliseconds(room.intervalMs);
    room.timer->expires_at(due);
    room.timer->async_wait([this, roomId, due](const asio::error_code& error) {
      if (error) return;
      Room& room = rooms[roomId];
      Wire::Writer frame;
      // A frame goes out on every tick, with a count of 0 when nobody sent input.
      frame.I32(++room.frameId).I32(Tick(room)).I32(static_cast<int32_t>(room.pending.size()));
      for (const Wire::Bytes& record : room.pending) frame.Raw(record);
      room.pending.clear();
      for (auto& [user, session] : room.sessions) {
        if (room.ready.contains(user)) session->Send(Wire::kFrame, frame.Data());
      }
      if (room.history.size() < kMaxHistory) room.history.push_back(frame.Take());
      NextFrame(roomId, due);
    });
  }
};

SocketServer::SocketServer() : impl_(std::make_unique<Impl>()) {}

// Destroying a std::thread that is still joinable would end the program.
SocketServer::~SocketServer() { Stop(); }

// Tries the stored ports, then up to five times ports picked by the system. The ports file is
// written before the thread starts, so a failure there leaves nothing running.
void SocketServer::Start(const std::string& portsFile) {
  int echo = 0, relay = 0;
  if (Files::IsFile(portsFile)) {
    try {
      const Json stored = ParseJson(Files::ReadText(portsFile));
      echo = stored.value("echo", 0);
      relay = stored.value("lockstep", 0);
    } catch (const std::exception&) {
      // Drops both numbers, as the first may have been read before the second failed.
      echo = relay = 0;
    }
  }
  bool bound = impl_->Bind(echo, relay);
  // A free TCP port may have its UDP twin taken: then try afresh a few times.
  for (int i = 0; i < 5 && !bound; ++i) bound = impl_->Bind(0, 0);
  if (!bound) throw Error("cannot listen for the connection servers on 127.0.0.1");
  Files::WriteAtomically(portsFile,
                         WriteJson({{"echo", EchoPort()}, {"lockstep", RelayPort()}}) + "\n");
  // The first operations are queued before the thread starts, because `run` returns at once when
  // it has no work.
  impl_->Accept(impl_->echo, false);
  impl_->Accept(impl_->relay, true);
  impl_->Receive();
  impl_->thread = std::thread([this] { impl_->io.run(); });
}

// Does nothing when no thread runs, so a second call has no effect. After the join no handler runs
// any more and the members can go. Not to be called from the event loop's thread, which cannot
// join itself.
void SocketServer::Stop() {
  if (!impl_->thread.joinable()) return;
  impl_->io.stop();
  impl_->thread.join();
}

// Needs an open socket, so ask only after Start has succeeded.
int SocketServer::EchoPort() const { return impl_->echo.local_endpoint().port(); }
int SocketServer::RelayPort() const { return impl_->relay.local_endpoint().port(); }
