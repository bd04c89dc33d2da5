// Lock-step: one session per process with the relay, which makes rooms, logs players in and sends
// every player of a room the same numbered frames. The entries take no object id; notifications
// go to the newest peer of the lock-step type.

#include <deque>
#include <memory>

#include "base/json.h"
#include "nimbra/bridge/bridge.h"
#include "nimbra/connector/connection.h"
#include "nimbra/lockstep/frames.h"
#include "nimbra/lockstep/session.h"
#include "nimbra/nimbra_entries.h"

namespace {

constexpr const char* kPeerType = "Nimbra.LockStep.LockStepImpl";
// Lock-step result codes and states.
constexpr int32_t kConnectFailed = 1, kNetworkException = 2, kUninitialized = 12,
                  kLastLoginNotFinished = 13, kAlreadyLogged = 14;
constexpr int32_t kIdle = 1, kLogining = 2, kLogined = 3, kLogouting = 4;
constexpr int32_t kReconnecting = 1, kReconnected = 2, kError = 4;
// Frames held unpopped before the session gives up: ten minutes at 15 a second.
constexpr size_t kMaxHeldFrames = 9000;

Wire::Bytes Result(int32_t code) {
  Wire::Writer writer;
  writer.I32(code).Text("").I32(0).I32(0);
  return writer.Take();
}

// The result record at the head of an answer, as it stands.
Wire::Bytes ResultAtHead(Wire::Reader& reader) {
  const uint8_t* start = reader.Position();
  reader.I32();
  reader.Text();
  reader.I32();
  reader.I32();
  return Wire::Bytes(start, reader.Position());
}

void Post(const char* function, Wire::Bytes bytes) {
  if (const auto peer = Bridge::PeerOfType(kPeerType)) {
    Bridge::PostBuffer(*peer, function, std::move(bytes));
  }
}

struct Session {
  bool initialised = false;
  int32_t status = 0;
  std::shared_ptr<Connection> link;
  std::string room, user;
  bool ready = false;
  uint32_t playerId = 0;
  uint32_t inputSequence = 0;
  int32_t maxFrameId = 0;
  int32_t startFrame = 0;
  bool started = false;
  std::deque<Wire::Bytes> frames;
  uint64_t incoming = 0, outgoing = 0;

  void Drop() {
    if (link) link->Close();
    link.reset();
    frames.clear();
    ready = started = false;
    maxFrameId = 0;
  }

  bool Send(Wire::Kind kind, const Wire::Bytes& body) {
    if (!link) return false;
    outgoing += body.size() + 5;
    return link->Send(kind, body);
  }

  void SendLogin() {
    Wire::Writer login;
    login.Text(room).Text(user);
    Send(Wire::kLogin, login.Take());
  }

  bool Take(uint8_t kind, Wire::Bytes& body) {
    incoming += body.size() + 5;
    Wire::Reader reader(body);
    switch (kind) {
      case Wire::kLoginDone: {
        Wire::Bytes result = ResultAtHead(reader);
        const uint32_t id = reader.U32();
        if (!reader.Ok()) return false;
        const bool success = Wire::Reader(result).I32() == 0;
        // A login again after a reconnection tells nobody when it succeeds, and a ready session
        // readies again. When the relay no longer knows the room (it restarted), the session ends
        // in the error state with the relay's answer, rather than waiting for frames forever.
        if (status == kLogined) {
          if (success) {
            if (ready) Send(Wire::kReady, {});
            return true;
          }
          status = kIdle;
          Drop();
          if (const auto peer = Bridge::PeerOfType(kPeerType)) {
            Bridge::PostResultBuffer(*peer, "OnStateChangedProc", kError, std::move(result));
          }
          return true;
        }
        status = success ? kLogined : kIdle;
        if (success) playerId = id;
        Post("OnLoginProc", std::move(result));
        return true;
      }
      case Wire::kReadyDone: {
        Wire::Bytes result = ResultAtHead(reader);
        if (!reader.Ok()) return false;
        if (ready) return true;
        ready = Wire::Reader(result).I32() == 0;
        Post("OnReadyProc", std::move(result));
        return true;
      }
      case Wire::kLogoutDone: {
        Wire::Bytes result = ResultAtHead(reader);
        if (!reader.Ok()) return false;
        Post("OnLogoutProc", std::move(result));
        status = kIdle;
        Drop();
        return true;
      }
      case Wire::kFrame: {
        int32_t frameId = 0;
        if (!Frames::IsFrame(body, frameId)) return false;
        // Frames again after a reconnection start from the first; those held already are skipped.
        if (frameId <= maxFrameId) return true;
        if (frames.size() >= kMaxHeldFrames) return false;
        maxFrameId = frameId;
        started = true;
        if (frameId >= startFrame) frames.push_back(std::move(body));
        if (const auto peer = Bridge::PeerOfType(kPeerType)) {
          Bridge::PostResult(*peer, "OnRecvedFrameProc", static_cast<int32_t>(frames.size()));
        }
        return true;
      }
      case Wire::kBroadcastFrames:
        if (!Frames::IsFrameCollection(body)) return false;
        Post("OnBroadcastProc", std::move(body));
        return true;
      default:
        return false;
    }
  }
};

Session& The() {
  static Session& session = *new Session;
  return session;
}

// The relay's room maker, used by tests and tools.
struct RoomMaker {
  std::shared_ptr<Connection> link;
  bool creating = false;
  bool finished = false;
  Wire::Bytes users;  // the encoded list of access texts
};

RoomMaker& Maker() {
  static RoomMaker& maker = *new RoomMaker;
  return maker;
}

Connection::Listener SessionListener() {
  Connection::Listener listener;
  listener.message = [](uint8_t kind, Wire::Bytes& body) { return The().Take(kind, body); };
  listener.connected = [](int32_t code) {
    Session& s = The();
    if (code == 0) return s.SendLogin();
    if (code == -1) return;
    s.status = kIdle;
    Post("OnLoginProc", Result(kConnectFailed));
  };
  listener.state = [](int32_t state, int32_t code) {
    Session& s = The();
    if (state == kReconnected) s.SendLogin();
    const int32_t result = state == kReconnected ? 0 : code == 0 ? 0 : kNetworkException;
    if (state == kError) s.status = kIdle;
    if (const auto peer = Bridge::PeerOfType(kPeerType)) {
      Bridge::PostResultBuffer(*peer, "OnStateChangedProc",
                               state == kReconnecting ? kReconnecting : state, Result(result));
    }
  };
  return listener;
}

}  // namespace

void LockStep::EndSession() {
  const std::lock_guard lock(Net::Lock());
  Session& s = The();
  s.Drop();
  s = Session();
  RoomMaker& maker = Maker();
  if (maker.link) maker.link->Close();
  maker = RoomMaker();
}

NATIVE_ENTRY bool nimbra_lockstep_init(const uint8_t* bytes, int32_t length) {
  Wire::Reader reader(bytes, length > 0 ? length : 0);
  const int32_t maxBuffer = reader.I32();
  const int32_t startFrame = reader.I32();
  reader.I32();
  reader.Bool();
  reader.I32();
  reader.Bool();
  if (!reader.Ok() || length < 1 || maxBuffer < 1) return false;
  const std::lock_guard lock(Net::Lock());
  Session& s = The();
  s.initialised = true;
  s.startFrame = startFrame;
  if (s.status == 0) s.status = kIdle;
  return true;
}

/// `accessInfo` is one of the access texts that the room maker gives: {"url", "room", "user"}.
NATIVE_ENTRY bool nimbra_lockstep_login(const uint8_t* accessInfo, int32_t length) {
  const std::lock_guard lock(Net::Lock());
  Session& s = The();
  const auto refuse = [](int32_t code) {
    Post("OnLoginProc", Result(code));
    return false;
  };
  if (!s.initialised) return refuse(kUninitialized);
  if (s.status == kLogining) return refuse(kLastLoginNotFinished);
  if (s.status == kLogined) return refuse(kAlreadyLogged);
  if (!accessInfo || length < 1 || length > 4096) return refuse(4);
  Json access;
  try {
    access = ParseJson(std::string(reinterpret_cast<const char*>(accessInfo), length));
    s.room = access.at("room").get<std::string>();
    s.user = access.at("user").get<std::string>();
  } catch (const std::exception&) {
    return refuse(4);
  }
  const std::string url = access.value("url", "");
  s.Drop();
  s.link = std::make_shared<Connection>(0, false, true);
  s.link->SetListener(SessionListener());
  if (s.link->Connect({url}, true) != 0) {
    s.link.reset();
    return refuse(kConnectFailed);
  }
  s.status = kLogining;
  s.playerId = 0;
  s.inputSequence = 0;
  return true;
}

NATIVE_ENTRY bool nimbra_lockstep_logout() {
  const std::lock_guard lock(Net::Lock());
  Session& s = The();
  if (s.status != kLogined) return false;
  s.status = kLogouting;
  return s.Send(Wire::kLogout, {});
}

NATIVE_ENTRY bool nimbra_lockstep_ready() {
  const std::lock_guard lock(Net::Lock());
  Session& s = The();
  if (s.status != kLogined) {
    Post("OnReadyProc", Result(kUninitialized));
    return false;
  }
  s.ready = false;
  return s.Send(Wire::kReady, {});
}

NATIVE_ENTRY bool nimbra_lockstep_reconnect_manually() {
  const std::lock_guard lock(Net::Lock());
  Session& s = The();
  return s.link && s.link->Relay(false) == 0;
}

NATIVE_ENTRY bool nimbra_lockstep_input(const uint8_t* data, int32_t length, bool, int32_t) {
  if (length < 0 || static_cast<size_t>(length) > Frames::kMaxRelayData || (!data && length)) {
    return false;
  }
  const std::lock_guard lock(Net::Lock());
  Session& s = The();
  if (s.status != kLogined) return false;
  Wire::Writer input;
  input.U32(++s.inputSequence).Counted(data, length);
  return s.Send(Wire::kInput, input.Take());
}

NATIVE_ENTRY bool nimbra_lockstep_popframe(uint8_t* buffer, int32_t* size) {
  const std::lock_guard lock(Net::Lock());
  Session& s = The();
  if (!size || s.frames.empty()) return false;
  if (!Wire::Fill(s.frames.front(), buffer, *size)) return false;
  *size = static_cast<int32_t>(s.frames.front().size());
  s.frames.pop_front();
  return true;
}

NATIVE_ENTRY bool nimbra_lockstep_send_broadcast(const uint8_t* data, int32_t length, bool,
                                                 int32_t) {
  if (length < 0 || static_cast<size_t>(length) > Frames::kMaxRelayData || (!data && length)) {
    return false;
  }
  Wire::Writer body;
  body.Counted(data, length);
  const std::lock_guard lock(Net::Lock());
  return The().status == kLogined && The().Send(Wire::kBroadcast, body.Take());
}

NATIVE_ENTRY bool nimbra_lockstep_send_to_server(const uint8_t* data, int32_t length, bool) {
  if (length < 0 || length > 65536 || (!data && length)) return false;
  Wire::Writer body;
  body.Counted(data, length);
  const std::lock_guard lock(Net::Lock());
  return The().status == kLogined && The().Send(Wire::kToServer, body.Take());
}

// Frames are kept as they come; a seek over past frames is the relay's, which has none to give.
NATIVE_ENTRY void nimbra_lockstep_seek(int32_t, int32_t, int32_t) {}
// The sockets are polled by the pump, so the step has nothing left to drive.
NATIVE_ENTRY void nimbra_lockstep_update(int32_t) {}

NATIVE_ENTRY uint32_t nimbra_lockstep_get_playerID() {
  const std::lock_guard lock(Net::Lock());
  return The().playerId;
}
NATIVE_ENTRY bool nimbra_lockstep_has_logined() {
  const std::lock_guard lock(Net::Lock());
  return The().status == kLogined;
}
NATIVE_ENTRY bool nimbra_lockstep_has_started() {
  const std::lock_guard lock(Net::Lock());
  return The().started;
}
NATIVE_ENTRY int32_t nimbra_lockstep_get_status() {
  const std::lock_guard lock(Net::Lock());
  return The().status;
}
NATIVE_ENTRY int32_t nimbra_lockstep_get_current_max_frameId() {
  const std::lock_guard lock(Net::Lock());
  return The().maxFrameId;
}
NATIVE_ENTRY uint32_t nimbra_lockstep_get_last_input_seq_id() {
  const std::lock_guard lock(Net::Lock());
  return The().inputSequence;
}
NATIVE_ENTRY void nimbra_lockstep_set_start_point(int32_t frameId) {
  const std::lock_guard lock(Net::Lock());
  The().startFrame = frameId;
}
// One link over TCP: both speeds are the same, and nothing here measures them.
NATIVE_ENTRY void nimbra_lockstep_get_speed(int32_t* udp, int32_t* tcp) {
  if (udp) *udp = 0;
  if (tcp) *tcp = 0;
}
NATIVE_ENTRY bool nimbra_set_user_data(const char* key, const char*) { return key && *key; }
NATIVE_ENTRY void nimbra_notify_loading_begin() {}
NATIVE_ENTRY void nimbra_notify_loading_end() {}
NATIVE_ENTRY void nimbra_lockstep_get_flow_stat(uint32_t* incoming, uint32_t* outgoing) {
  const std::lock_guard lock(Net::Lock());
  if (incoming) *incoming = static_cast<uint32_t>(The().incoming);
  if (outgoing) *outgoing = static_cast<uint32_t>(The().outgoing);
}
// Mesh mode means nothing with one relay on loopback: accepted and ignored.
NATIVE_ENTRY void nimbra_lockstep_enable_mesh(bool) {}
NATIVE_ENTRY bool nimbra_lockstep_setcommonconfig(const uint8_t* bytes, int32_t length) {
  if (!bytes || length < 1 || length > 65536) return false;
  try {
    return ParseJson(std::string(reinterpret_cast<const char*>(bytes), length)).is_object();
  } catch (const std::exception&) {
    return false;
  }
}
NATIVE_ENTRY int32_t nimbra_lockstep_get_network_stat(const uint8_t* key, int32_t length) {
  return key && length > 0 ? 0 : -1;
}
/// The result of the last login, ready or logout is sent as it comes; nothing is kept here.
NATIVE_ENTRY bool nimbra_lockstep_getresult(uint8_t*, int32_t* size) {
  if (size) *size = 0;
  return false;
}

// ---- The room maker ----

NATIVE_ENTRY void nimbra_lockstep_test_init_create_room(const char* url, const uint8_t* bytes,
                                                        int32_t length) {
  if (!url || !bytes || length < 1 || length > 65536) return;
  const std::lock_guard lock(Net::Lock());
  RoomMaker& maker = Maker();
  if (maker.link) maker.link->Close();
  maker = {};
  maker.link = std::make_shared<Connection>(0, false, false);
  Wire::Bytes record(bytes, bytes + length);
  Connection::Listener listener;
  listener.connected = [record](int32_t code) {
    RoomMaker& m = Maker();
    if (code == 0) {
      m.link->Send(Wire::kCreateRoom, record);
    } else if (code != -1) {
      m.creating = false;
    }
  };
  listener.message = [](uint8_t kind, Wire::Bytes& body) {
    RoomMaker& m = Maker();
    if (kind != Wire::kRoomCreated) return false;
    Wire::Reader reader(body);
    const int32_t code = reader.I32();
    reader.Text();
    reader.I32();
    reader.I32();
    m.creating = false;
    m.finished = reader.Ok() && code == 0;
    if (m.finished) m.users.assign(reader.Position(), reader.Position() + reader.Left());
    return true;
  };
  listener.state = [](int32_t, int32_t) { Maker().creating = false; };
  maker.link->SetListener(std::move(listener));
  maker.creating = maker.link->Connect({url}, true) == 0;
}

NATIVE_ENTRY bool nimbra_lockstep_test_is_creating_room() {
  const std::lock_guard lock(Net::Lock());
  return Maker().creating;
}
NATIVE_ENTRY bool nimbra_lockstep_test_finished_created_room() {
  const std::lock_guard lock(Net::Lock());
  return Maker().finished;
}
NATIVE_ENTRY bool nimbra_lockstep_test_get_room_detail_info(uint8_t* buffer, int32_t* size) {
  const std::lock_guard lock(Net::Lock());
  if (!size || !Maker().finished || !Wire::Fill(Maker().users, buffer, *size)) return false;
  *size = static_cast<int32_t>(Maker().users.size());
  return true;
}
NATIVE_ENTRY void nimbra_loackstep_test_update() {}
