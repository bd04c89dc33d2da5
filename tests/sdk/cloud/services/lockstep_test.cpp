// Lock-step: its records against literal bytes and hostile frames, and a one-player room from
// Lua against the development server's relay.

#include <gtest/gtest.h>

#include "sdk/cloud/lockstep/lock_step_impl.h"
#include "sdk/cloud/lockstep/lockstep_records.h"
#include "services_fixture.h"

namespace Nimbra::LockStep {
namespace {

Bytes Encoded(const HelvarBufferBase& record) {
  std::optional<Bytes> bytes;
  EXPECT_TRUE(record.Encode(bytes));
  return bytes.value_or(Bytes());
}

// A relay record: player 1, online, delay 2, `count` as the data count, then `data`, sequence 3.
Bytes Relay(std::int32_t count, const Bytes& data) {
  // The count is passed apart from the data so that a test can make the two disagree, as Relay(5,
  // {1, 2}) does.
  Bytes bytes{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2};
  // The shifts then work on an unsigned value, high byte first, whatever the sign of the count.
  const auto c = static_cast<std::uint32_t>(count);
  bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c >> 24), static_cast<std::uint8_t>(c >> 16),
                             static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
  bytes.insert(bytes.end(), data.begin(), data.end());
  bytes.insert(bytes.end(), {0, 0, 0, 3});
  return bytes;
}

// The count is independent of the records that follow, which lets a test announce more than it
// supplies. The id is written into a single byte, so it has to stay below 256.
Bytes Frame(std::int32_t id, std::uint8_t count, std::initializer_list<Bytes> records) {
  Bytes bytes{0, 0, 0, static_cast<std::uint8_t>(id), 0, 0, 0, 9, 0, 0, 0, count};
  for (const Bytes& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

TEST(LockStepRecords, KeepTheLayoutAndRefuseWhatTheyCannotHold) {
  // The block starts with 0x00019000, which is 102400 with the high byte first.
  EXPECT_EQ(Encoded(*New<LockStepInitializeInfo>()),
            (Bytes{0, 1, 0x90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const Ref<LockStepCreateRoomInitInfo> room = New<LockStepCreateRoomInitInfo>();
  room->UserCount = 1;
  room->BusinessId = "b";
  EXPECT_EQ(Encoded(*room),
            (Bytes{0, 0, 0, 1, 0, 0, 0, 66, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'b', 0, 0, 0, 0}));

  const Ref<RelayData> relay = New<RelayData>();
  ASSERT_TRUE(relay->DecodeView(Relay(2, {'h', 'i'})));
  EXPECT_TRUE(relay->IsPlayerOnline());
  EXPECT_EQ(relay->dataLength, 2);
  EXPECT_EQ(relay->SequenceId, 3);
  EXPECT_EQ(Encoded(*relay), Relay(2, {'h', 'i'}));
  // PeekData returns the length of the record's data, not the number of bytes copied: the one-byte
  // buffer receives 'h' and the result is still 2. A caller has to compare the result with its own
  // buffer.
  std::optional<Bytes> small = Bytes(1);
  EXPECT_EQ(relay->PeekData(small), 2);
  EXPECT_EQ(small, Bytes{'h'});
  std::optional<Bytes> none;
  EXPECT_EQ(relay->PeekData(none), 0) << "no buffer, nothing copied";
  EXPECT_FALSE(none);

  // 1023 data bytes are the most a record takes. One more is refused even though the bytes are
  // really there.
  const Bytes longest(1023, 7);
  ASSERT_TRUE(relay->DecodeView(Relay(1023, longest)));
  EXPECT_EQ(Encoded(*relay), Relay(1023, longest));
  EXPECT_FALSE(New<RelayData>()->DecodeView(Relay(1024, Bytes(1024, 7))));
  // The count of 5 would fit in the 6 bytes that remain, but it would run into the sequence number
  // and leave 1 byte for it instead of 4.
  EXPECT_FALSE(New<RelayData>()->DecodeView(Relay(5, {1, 2})));
  // The record that just held 1023 bytes is reused, so the old length must not linger.
  ASSERT_TRUE(relay->DecodeView(Relay(0, {})));
  EXPECT_EQ(relay->dataLength, 0);

  // A frame is refilled in place: fewer records later leave the older entries behind.
  const Ref<FrameInfo> frame = New<FrameInfo>();
  ASSERT_TRUE(frame->DecodeView(Frame(1, 2, {Relay(1, {'a'}), Relay(1, {'b'})})));
  EXPECT_EQ(frame->ValidDataCount, 2);
  // The reference is kept to check below that the second entry is still the same object after the
  // refill.
  const Ref<RelayData> second = frame->DataCollection[1];
  ASSERT_TRUE(frame->DecodeView(Frame(2, 0, {})));
  EXPECT_EQ(frame->ValidDataCount, 0);
  ASSERT_EQ(frame->DataCollection.size(), 2u);
  EXPECT_EQ(frame->DataCollection[1], second);
  // Encoding goes by ValidDataCount and not by the size of the collection, so the two stale
  // entries stay out of the bytes. Code that walks a frame needs the same bound.
  EXPECT_EQ(Encoded(*frame), Frame(2, 0, {}));

  // A frame that announces more records than its bytes hold fails before it makes them.
  EXPECT_FALSE(New<FrameInfo>()->DecodeView(Frame(3, 200, {Relay(1, {'a'})})));
  Bytes huge = Frame(3, 0, {Relay(1, {'a'})});
  // Byte 8 is the high byte of the count, which becomes 0x7f000000, about 2.1 billion. The
  // collection that stays empty shows that no entries were made on the strength of that number.
  huge[8] = 0x7f;
  const Ref<FrameInfo> hostile = New<FrameInfo>();
  EXPECT_FALSE(hostile->DecodeView(huge));
  EXPECT_TRUE(hostile->DataCollection.empty());

  const Ref<FrameInfo> copy = New<FrameInfo>();
  const Ref<FrameInfo> full = New<FrameInfo>();
  ASSERT_TRUE(full->DecodeView(Frame(4, 1, {Relay(2, {'o', 'k'})})));
  // CopyTo fills an object the caller already has, while Clone returns a new one; both must encode
  // like their source.
  full->CopyTo(copy);
  EXPECT_EQ(Encoded(*copy), Frame(4, 1, {Relay(2, {'o', 'k'})}));
  EXPECT_EQ(Encoded(*full->Clone()), Encoded(*full));

  const Ref<LockStepResult> result = New<LockStepResult>();
  result->Error = LockStepErrorCode::RoomNotFound;
  result->ExtCode = 3;
  result->Reason = "x";
  // The error is written by name. The 0 belongs to a value that this test leaves unset.
  EXPECT_EQ(result->ToString(), "RoomNotFound, 3, 0, x");
}

// The order matters: the room is created, the user logs in, reports ready, and then frames arrive.
// Each step is awaited because the next one builds on its result.
TEST_F(CloudServicesTest, AOnePlayerRoomPlaysFromLua) {
  // A single user fills the room, so no second client is needed before the frames start. The calls
  // made before that must answer with nil and -1.
  env->DoString(R"(
    local ls = CS.Nimbra.LockStep
    steper = ls.LockSteper.Instance
    assert(steper:Initialize(ls.LockStepInitializeInfo()))
    assert(not steper:PopFrame(), "nothing before the room is ready")
    assert(steper:GetNetworkStat("") == -1)
    maker = ls.LockStepTest()
    local room = ls.LockStepCreateRoomInitInfo()
    room.UserCount = 1
    room.FrameIntervalTimeMs = 20
    room.AutoStartFrame = true
    maker:Initialize(deployment.sockets.lockstep, room)
  )");
  // Update is called inside the condition, so that the creation of the room moves on with each
  // check.
  ASSERT_TRUE(WaitFor("(function() maker:Update() return maker:IsFinishedCreated() end)()"));
  // Lua counts the entries of a list from 1, so this is the first user.
  env->DoString(R"(
    local users = maker:GetRoomUserCollection()
    assert(users and #users.RoomUserCollection == 1)
    steper:Login(users.RoomUserCollection[1], function(result) logged = result end)
  )");
  ASSERT_TRUE(WaitFor("logged"));
  env->DoString(R"(
    assert(logged:IsSuccess(), logged:ToString())
    assert(steper.HasLogined)
    steper:Ready(function(result) ready = result end)
  )");
  ASSERT_TRUE(WaitFor("ready"));
  // play empties the queue on each call, because several frames may have arrived since the last
  // one. The loop stops at ValidDataCount, as older records can remain behind it. Input waits for
  // a first frame and is tried again on later calls until it returns true; the relay then sends
  // "plant" back inside a frame.
  env->DoString(R"(
    assert(ready:IsSuccess(), ready:ToString())
    seen = {}
    function play()
      local frame = steper:PopFrame()
      while frame do
        seen[#seen + 1] = frame.FrameId
        for i = 1, frame.ValidDataCount do
          local relay = frame.DataCollection[i]
          if relay.dataLength > 0 then echoed = relay.data:sub(1, relay.dataLength) end
        end
        frame = steper:PopFrame()
      end
      if #seen > 0 and not sent then sent = steper:Input("plant", false, 0) end
      return echoed == "plant"
    end
  )");
  ASSERT_TRUE(WaitFor("play()"));
  // A gap or a repeated frame would break the step of 1 between neighbours. A broadcast accepts an
  // empty or absent block with length -1, whereas Input refuses a missing array.
  env->DoString(R"(
    for i = 2, #seen do assert(seen[i] == seen[i - 1] + 1, "frames in order") end
    assert(steper:SendBroadcast("", -1, false, 0))
    assert(steper:SendBroadcast(nil, -1, false, 0), "no array broadcasts an empty block")
    assert(not steper:Input("x", -2, false, 0), "a length below -1 sends nothing")
    assert(not steper:Input(nil, false, 0), "no array is no input")
  )");
}

// The relay keeps its rooms in memory: after a restart the session reconnects, finds its room gone
// and says so, instead of waiting for frames that will never come.
TEST_F(CloudServicesTest, ALockStepSessionReportsARoomLostInARelayRestart) {
  // The handler is added before the login, so the list holds the session's state changes from the
  // start, each as "state:error".
  env->DoString(R"(
    local ls = CS.Nimbra.LockStep
    steper = ls.LockSteper.Instance
    assert(steper:Initialize(ls.LockStepInitializeInfo()))
    states = {}
    steper:add_StateChangedEvent(function(state, result)
      states[#states + 1] = state .. ":" .. result.Error
    end)
    maker = ls.LockStepTest()
    local room = ls.LockStepCreateRoomInitInfo()
    room.UserCount = 1
    room.FrameIntervalTimeMs = 20
    room.AutoStartFrame = true
    maker:Initialize(deployment.sockets.lockstep, room)
  )");
  ASSERT_TRUE(WaitFor("(function() maker:Update() return maker:IsFinishedCreated() end)()"));
  env->DoString(R"(
    steper:Login(maker:GetRoomUserCollection().RoomUserCollection[1], function(r) logged = r end)
  )");
  ASSERT_TRUE(WaitFor("logged and logged:IsSuccess()"));
  env->DoString("steper:Ready(function(r) ready = r end)");
  // A popped frame proves that the game was running before the server stops, so the loss hits a
  // live session.
  ASSERT_TRUE(WaitFor("ready and steper:PopFrame()"));
  StopServer();
  ASSERT_TRUE(WaitFor("states[1] == '1:2'")) << "the loss is reported as reconnecting";
  RestartServer();
  // The last entry is checked because the session first reports the restored connection, "2:0",
  // and learns afterwards that its room is gone.
  ASSERT_TRUE(WaitFor("states[#states] == '4:8'", 10)) << "the lost room ends the session";
  // The session is back to idle and logged out, not left half inside a room that no longer exists.
  env->DoString(R"(
    assert(states[2] == "2:0", table.concat(states, " "))
    assert(steper:GetStatus() == CS.Nimbra.LockStep.LockStepStatus.Idle)
    assert(not steper.HasLogined)
  )");
}

}  // namespace
}  // namespace Nimbra::LockStep
