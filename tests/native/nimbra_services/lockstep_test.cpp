// Lock-step against the development server's relay: the room maker, login, ready, inputs and
// frames, in one process and in two.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio.hpp>
#include <fstream>

#include "base/files.h"
#include "nimbra/lockstep/frames.h"
#include "notifications.h"
#include "support/dev_server.h"
#include "support/fresh_process.h"

namespace {

constexpr uint64_t kPeer = 7;
// Buffer of 102400 bytes, start frame 0, no manual update, no TCP priority, no history, no mesh.
const Wire::Bytes kInit = {0, 1, 0x90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

std::string Hex(const Wire::Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

/// Logs in with an access text, gets ready, then pops `count` frames while giving one input a
/// frame. Gives the frames, or none after a failure.
std::vector<Wire::Bytes> Play(Notifications& events, const std::string& access, int count,
                              const std::string& tag) {
  NATIVE_CALL("nimbra", nimbra_add_PlatformObject)(kPeer, "Nimbra.LockStep.LockStepImpl");
  if (!NATIVE_CALL("nimbra", nimbra_lockstep_init)(kInit.data(), 18)) return {};
  if (!NATIVE_CALL("nimbra", nimbra_lockstep_login)(reinterpret_cast<const uint8_t*>(access.data()),
                                                    static_cast<int32_t>(access.size()))) {
    return {};
  }
  if (ResultCode(events.WaitFor(kPeer, "OnLoginProc").bytes) != 0) return {};
  NATIVE_CALL("nimbra", nimbra_lockstep_ready)();
  if (ResultCode(events.WaitFor(kPeer, "OnReadyProc").bytes) != 0) return {};
  std::vector<Wire::Bytes> frames;
  uint8_t buffer[102400];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (static_cast<int>(frames.size()) < count && std::chrono::steady_clock::now() < deadline) {
    events.Pump();
    int32_t size = sizeof buffer;
    while (static_cast<int>(frames.size()) < count &&
           NATIVE_CALL("nimbra", nimbra_lockstep_popframe)(buffer, &size)) {
      frames.emplace_back(buffer, buffer + size);
      const std::string input = tag + std::to_string(frames.size());
      NATIVE_CALL("nimbra", nimbra_lockstep_input)(reinterpret_cast<const uint8_t*>(input.data()),
                                                   static_cast<int32_t>(input.size()), false, 0);
      size = sizeof buffer;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return frames;
}

// The access texts of a new room, asked for over a plain socket in the relay's own bytes.
std::vector<std::string> MakeRoom(const std::string& url, int players) {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"),
                  static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)))});
  // Length 22, kind 20, then players, 30 ms a frame, no wait, no auto start, two empty texts.
  const Wire::Bytes request = {0, 0, 0, 22, 20, 0, 0, 0, static_cast<uint8_t>(players),
                               0, 0, 0, 30, 0,  0, 0, 0, 0,
                               0, 0, 0, 0,  0,  0, 0, 0};
  asio::write(socket, asio::buffer(request));
  uint8_t head[5];
  asio::read(socket, asio::buffer(head));
  EXPECT_EQ(head[4], 21);
  Wire::Bytes body(uint32_t(head[0]) << 24 | uint32_t(head[1]) << 16 | uint32_t(head[2]) << 8 |
                   head[3]);
  body.resize(body.size() - 1);
  asio::read(socket, asio::buffer(body));
  Wire::Reader reader(body);
  EXPECT_EQ(reader.I32(), 0);
  reader.Text();
  reader.I32();
  reader.I32();
  std::vector<std::string> access(reader.Count());
  for (std::string& text : access) text = reader.Text();
  EXPECT_TRUE(reader.Ok());
  return access;
}

// Each player is a child of a process that has not loaded the library: a fork copies no thread of
// it, so the children must load it themselves.
TEST(LockStep, TwoProcessesInOneRoomPopTheSameFrames) {
  InFreshProcess([] {
    DevServer server;
    TempFolder folder;
    const std::vector<std::string> access = MakeRoom(server.Deployment()["sockets"]["lockstep"], 2);
    ASSERT_EQ(access.size(), 2u);
    std::vector<pid_t> children;
    for (int player = 0; player < 2; ++player) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The library is loaded for the first time here, in each child.
        Notifications events;
        const auto frames = Play(events, access[player], 20, "p" + std::to_string(player) + "-");
        std::ofstream out(folder / ("frames" + std::to_string(player)));
        for (const Wire::Bytes& frame : frames) out << Hex(frame) << "\n";
        out.close();
        _exit(frames.size() == 20 ? 0 : 1);
      }
      children.push_back(child);
    }
    for (const pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string first = Files::ReadText(folder / "frames0");
    EXPECT_EQ(first, Files::ReadText(folder / "frames1"));
    // Frame 1 with its tick, then its records; both players' inputs reach the later frames.
    EXPECT_TRUE(first.starts_with("00000001")) << first.substr(0, 40);
    EXPECT_NE(first.find(Hex(ToBytes("p0-"))), std::string::npos);
    EXPECT_NE(first.find(Hex(ToBytes("p1-"))), std::string::npos);
  });
}

TEST(LockStep, OnePlayerRoomThroughTheRoomMaker) {
  DevServer server;
  Notifications events;
  const std::string url = server.Deployment()["sockets"]["lockstep"];
  // Before initialisation a login is refused with "not initialised".
  EXPECT_FALSE(
      NATIVE_CALL("nimbra", nimbra_lockstep_login)(reinterpret_cast<const uint8_t*>("{}"), 2));
  // One player, 20 ms a frame, no wait, auto start, business id "b", key "k".
  const Wire::Bytes room = {0, 0, 0, 1, 0, 0,   0, 20, 0, 0, 0,  0,
                            1, 0, 0, 0, 1, 'b', 0, 0,  0, 1, 'k'};
  NATIVE_CALL("nimbra", nimbra_lockstep_test_init_create_room)(url.c_str(), room.data(), 23);
  EXPECT_TRUE(NATIVE_CALL("nimbra", nimbra_lockstep_test_is_creating_room)());
  for (int i = 0; i < 5000 && !NATIVE_CALL("nimbra", nimbra_lockstep_test_finished_created_room)();
       ++i) {
    events.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  uint8_t detail[102400];
  int32_t size = 4;
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_lockstep_test_get_room_detail_info)(detail, &size));
  size = sizeof detail;
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_lockstep_test_get_room_detail_info)(detail, &size));
  Wire::Reader reader(detail, size);
  ASSERT_EQ(reader.I32(), 1);
  const std::string access = reader.Text();
  EXPECT_EQ(ParseJson(access).value("url", ""), url);

  NATIVE_CALL("nimbra", nimbra_add_PlatformObject)(kPeer, "Nimbra.LockStep.LockStepImpl");
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_lockstep_init)(kInit.data(), 18));
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_lockstep_login)(
      reinterpret_cast<const uint8_t*>(access.data()), static_cast<int32_t>(access.size())));
  EXPECT_EQ(events.WaitFor(kPeer, "OnLoginProc").bytes, (Wire::Bytes(16, 0)));
  EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_lockstep_get_playerID)(), 1u);
  EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_lockstep_get_status)(), 3);
  // A second login while logged in: 14.
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_lockstep_login)(
      reinterpret_cast<const uint8_t*>(access.data()), static_cast<int32_t>(access.size())));
  EXPECT_EQ(ResultCode(events.WaitFor(kPeer, "OnLoginProc").bytes), 14);

  const Wire::Bytes big(1024, 'x');
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_lockstep_input)(big.data(), 1024, false, 0));
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_lockstep_input)(big.data(), -1, false, 0));
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_lockstep_send_broadcast)(big.data(), 1024, false, 0));
  NATIVE_CALL("nimbra", nimbra_lockstep_ready)();
  EXPECT_EQ(ResultCode(events.WaitFor(kPeer, "OnReadyProc").bytes), 0);
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_lockstep_input)(big.data(), 1023, false, 0));

  // The frame that carries the input: id, tick, one record of player 1, online, no delay, the
  // 1023 bytes and sequence 1.
  Wire::Bytes frame;
  for (int i = 0; i < 5000 && frame.empty(); ++i) {
    events.Pump();
    size = sizeof detail;
    if (NATIVE_CALL("nimbra", nimbra_lockstep_popframe)(detail, &size) && size > 12) {
      frame.assign(detail, detail + size);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(frame.size(), 12u + 20u + 1023u);
  EXPECT_EQ(Wire::Bytes(frame.begin() + 8, frame.begin() + 28),
            (Wire::Bytes{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 0xff}));
  EXPECT_EQ(Wire::Bytes(frame.end() - 4, frame.end()), (Wire::Bytes{0, 0, 0, 1}));
  EXPECT_TRUE(NATIVE_CALL("nimbra", nimbra_lockstep_has_started)());

  // A frame does not fit a small buffer and stays.
  events.WaitFor([](const Notification& n) { return n.function == "OnRecvedFrameProc"; });
  size = 4;
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_lockstep_popframe)(detail, &size));

  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_lockstep_send_broadcast)(
      reinterpret_cast<const uint8_t*>("hey"), 3, false, 0));
  const Notification broadcast = events.WaitFor(kPeer, "OnBroadcastProc");
  EXPECT_EQ(Wire::Bytes(broadcast.bytes.end() - 11, broadcast.bytes.end()),
            (Wire::Bytes{0, 0, 0, 3, 'h', 'e', 'y', 0, 0, 0, 0}));

  EXPECT_TRUE(NATIVE_CALL("nimbra", nimbra_lockstep_logout)());
  EXPECT_EQ(ResultCode(events.WaitFor(kPeer, "OnLogoutProc").bytes), 0);
  EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_lockstep_get_status)(), 1);
}

}  // namespace

namespace {

TEST(LockStep, FramesThatBreakTheRecordRulesAreRefused) {
  const auto frame = [](int32_t count, const std::vector<size_t>& dataSizes) {
    Wire::Writer writer;
    writer.I32(3).I32(100).I32(count);
    for (const size_t size : dataSizes) {
      const Wire::Bytes data(size, 'd');
      writer.I32(1).I32(1).I32(0).Counted(data.data(), size).I32(9);
    }
    return writer.Take();
  };
  struct Case {
    const char* name;
    Wire::Bytes bytes;
    bool valid;
  };
  const Case cases[] = {
      {"no records", frame(0, {}), true},
      {"1023 bytes of input", frame(1, {1023}), true},
      {"1024 bytes of input", frame(1, {1024}), false},
      {"more records announced than sent", frame(5, {1}), false},
      {"a huge count", frame(0x7fffffff, {}), false},
      {"a negative count", frame(-1, {}), false},
      {"cut short", Wire::Bytes{0, 0, 0, 3, 0, 0}, false},
  };
  for (const Case& test : cases) {
    int32_t id = 0;
    EXPECT_EQ(Frames::IsFrame(test.bytes, id), test.valid) << test.name;
  }
}

}  // namespace
