#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/files.h"
#include "base/native_library.h"
#include "engine/loop.h"
#include "engine/scene/scene_object.h"
#include "sdk/cloud/bridge/helvar_object_manager.h"
#include "sdk/cloud/bridge/log_manager.h"
#include "sdk/cloud/bridge/peers/test_peer.h"
#include "sdk/cloud/bridge/recording_entries.h"
#include "support/engine_fixture.h"

namespace Nimbra {
namespace {

using Test::Peer;
using ::testing::ElementsAre;

// The recording library serves the whole process; each test starts with an empty record of calls
// and counts the ids from 1, as a new process does.
class BridgeTest : public EngineTest {
 protected:
  void SetUp() override {
    // The substitution comes before the engine's own set-up, so that a native call made from there
    // on already goes to the recording library.
    NativeLibraries::Substitute("nimbra", Files::InstallFolder() + "/lib/libnimbra-recording.so");
    EngineTest::SetUp();
    HelvarObject::s_objectId = 1;
    Calls();
  }

  // Taking the text also empties the record: each call gives only what was recorded since the one
  // before.
  static std::string Calls() {
    return NativeLibraries::TakeText(NATIVE_CALL("nimbra", recording_Calls)());
  }
  // One pass of the manager with a fixed frame time of half a second, without the engine's loop.
  static void Pass() { HelvarObjectManager::get_Instance()->Pass(0.5f); }
};

TEST_F(BridgeTest, ReflectiblePeersTakeConsecutiveIdsAndNativeHearsOfThem) {
  const Ref<Peer> first = New<Peer>();
  const Ref<Peer> hidden = New<Peer>(false, true);
  const Ref<Peer> second = New<Peer>();
  EXPECT_EQ(first->ObjectId, 1u);
  // A peer that is not reflectible keeps id 0 and uses up no number, which is why the next one
  // gets 2. It is also absent from the adds below.
  EXPECT_EQ(hidden->ObjectId, 0u);
  EXPECT_EQ(second->ObjectId, 2u);
  // The counter holds the next id.
  EXPECT_EQ(HelvarObject::s_objectId, 3u);
  HelvarObjectManager::get_Instance()->Announce();
  EXPECT_EQ(Calls(), "add 1 Nimbra.Test.Peer\nadd 2 Nimbra.Test.Peer\n");
  EXPECT_EQ(HelvarObjectManager::get_Instance()->Find(2), second);

  // A counter set back (scripts can reach it) skips the ids in use rather than lose the peer.
  HelvarObject::s_objectId = 0;
  // From 0 the search passes 0, which marks a peer without an id, then 1 and 2, which first and
  // second hold, and settles on 3.
  const Ref<Peer> third = New<Peer>();
  EXPECT_EQ(third->ObjectId, 3u);
  EXPECT_EQ(HelvarObjectManager::get_Instance()->Find(3), third);
}

TEST_F(BridgeTest, APeerDestroyedDuringAPassLeavesAsItsTurnDecides) {
  const Ref<Peer> a = New<Peer>(true, true);
  const Ref<Peer> b = New<Peer>(true, true);
  const Ref<Peer> c = New<Peer>(true, true);
  // b destroys a, which has had its step, and c, which has not.
  b->onUpdate = [&] {
    // Peers step in the order they were made, so a already has its update when b runs, while c is
    // still waiting for its own.
    a->Destroy();
    c->Destroy();
  };
  Pass();
  EXPECT_THAT(a->seen, ElementsAre("update"));
  EXPECT_TRUE(c->seen.empty());
  const auto& manager = HelvarObjectManager::get_Instance();
  // Lookup by id forgets both at once, even while the list of stepped peers still holds a.
  EXPECT_FALSE(manager->Find(1));
  EXPECT_FALSE(manager->Find(3));
  EXPECT_EQ(manager->acceptUpdatedObjectList.size(), 2u);  // a leaves it in the next pass
  EXPECT_EQ(Calls(),
            "add 1 Nimbra.Test.Peer\nadd 2 Nimbra.Test.Peer\nadd 3 Nimbra.Test.Peer\n"
            "remove 1\nremove 3\n");
  // The callback must go before the next pass, or b would destroy a and c a second time.
  b->onUpdate = nullptr;
  Pass();
  EXPECT_THAT(a->seen, ElementsAre("update"));
  EXPECT_EQ(manager->acceptUpdatedObjectList.size(), 1u);
}

TEST_F(BridgeTest, TimeOutsCountDownByTheFrameTime) {
  const Ref<Peer> peer = New<Peer>(false, true);
  // With passes of 0.5, 0.8 falls to 0.3 and then to -0.2, so the timeout comes in the second
  // pass, after that pass's update.
  peer->UpdateTimeLeft = 0.8f;
  Pass();
  Pass();
  EXPECT_THAT(peer->seen, ElementsAre("update", "update", "timeout"));
}

// A failed case prints its kind as a number counted from 0 in this order, so 4 is Buffer.
enum class Kind { Message, Struct, Result, ResultStruct, Buffer, ResultBuffer, ResultStructBuffer };

// The size has to travel with these bytes, since zeros occur among them and cannot mark the end.
const uint8_t kConnectFailed[] = {0, 0, 0, 201, 0, 0, 0, 1, 'r', 0, 0, 0, 3, 0, 0, 0, 4};
const uint8_t kTwoBytes[] = {7, 8};

// What the library sends of each kind: "hi", a pointer, 5, a failed connection's result, two
// bytes, 3 with two bytes, the result with two bytes.
void SendOf(Kind kind, uint64_t id, const char* function) {
  // Only the address counts: OnPointer notes whether it is null and never reads through it.
  static int pointed = 0;
  // A kind without a case here would send nothing, and a row that expects no call would then pass
  // for the wrong reason.
  switch (kind) {
    case Kind::Message:
      return NATIVE_CALL("nimbra", recording_SendMessage)(id, function, "hi");
    case Kind::Struct:
      return NATIVE_CALL("nimbra", recording_SendStruct)(id, function, &pointed);
    case Kind::Result:
      return NATIVE_CALL("nimbra", recording_SendResult)(id, function, 5);
    case Kind::ResultStruct:
      return NATIVE_CALL("nimbra", recording_SendResultStruct)(id, function, kConnectFailed,
                                                               sizeof kConnectFailed);
    case Kind::Buffer:
      return NATIVE_CALL("nimbra", recording_SendBuffer)(id, function, kTwoBytes, 2);
    case Kind::ResultBuffer:
      return NATIVE_CALL("nimbra", recording_SendResultBuffer)(id, function, 3, kTwoBytes, 2);
    case Kind::ResultStructBuffer:
      return NATIVE_CALL("nimbra", recording_SendResultStructBuffer)(
          id, function, kConnectFailed, sizeof kConnectFailed, kTwoBytes, 2);
  }
}

TEST_F(BridgeTest, NativeSendsReachTheOperationOfTheirNameAndExactlyTheirTypesOrNothing) {
  // SetUp put the counter back to 1, so this peer is the id 1 of the rows below; nobody has id 9.
  const Ref<Peer> peer = New<Peer>();
  struct Case {
    Kind kind;
    uint64_t id;
    const char* function;
    const char* noted;  // empty where nothing may be called
  };
  // Each refusal has a partner that succeeds, so it is the type or the name that decides. The
  // number 5 reaches OnCount, which takes 32 bits, but is not widened for OnWide, which takes 64;
  // the text "hi" skips the numeric OnPick and lands in the other.
  const Case cases[] = {
      {Kind::Message, 1, "OnConnected", "text hi"},
      {Kind::Message, 1, "NoSuchMethod", ""},
      {Kind::Message, 9, "OnConnected", ""},
      {Kind::Message, 1, "OnCount", ""},
      {Kind::Message, 1, "OnPick", "pick text hi"},
      {Kind::Result, 1, "OnCount", "count 5"},
      {Kind::Result, 1, "OnConnected", ""},
      {Kind::Result, 1, "OnWide", ""},
      {Kind::Result, 1, "OnPick", "pick number 5"},
      {Kind::Struct, 1, "OnPointer", "pointer"},
      {Kind::Struct, 1, "OnCount", ""},
      {Kind::ResultStruct, 1, "OnDone", "done ConnectFailed, 3, 4r"},
      {Kind::ResultStruct, 1, "OnData", ""},
      {Kind::Buffer, 1, "OnData", "bytes 2"},
      {Kind::Buffer, 1, "OnConnected", ""},
      {Kind::ResultBuffer, 1, "OnData", "code 3 bytes 2"},
      {Kind::ResultBuffer, 1, "OnCount", ""},
      {Kind::ResultStructBuffer, 1, "OnData", "result ConnectFailed, 3, 4r bytes 2"},
      {Kind::ResultStructBuffer, 1, "OnDone", ""},
  };
  for (const Case& sent : cases) {
    peer->seen.clear();
    SendOf(sent.kind, sent.id, sent.function);
    // An empty list means that no operation ran; front() must not be called on it.
    const std::string noted = peer->seen.empty() ? "" : peer->seen.front();
    EXPECT_EQ(noted, sent.noted) << "kind " << static_cast<int>(sent.kind) << " to "
                                 << sent.function;
    // The comparison above sees only the first note, so this catches a send that reached two
    // overloads.
    EXPECT_LE(peer->seen.size(), 1u);
  }

  // Missing bytes arrive as an empty array; a missing result calls nothing.
  peer->seen.clear();
  // The length of 5 counts for nothing without a pointer: OnData still runs, with code 3 and no
  // bytes.
  NATIVE_CALL("nimbra", recording_SendResultBuffer)(1, "OnData", 3, nullptr, 5);
  NATIVE_CALL("nimbra", recording_SendResultStructBuffer)(1, "OnData", nullptr, 4, kTwoBytes, 2);
  // This send carries a method number instead of a name and arrives through
  // PerformVoidMethodWithParam.
  NATIVE_CALL("nimbra", recording_SendVoidMethodParam)(1, 3, "p");
  EXPECT_THAT(peer->seen, ElementsAre("code 3 bytes 0", "void 3 p"));

  // A static operation of the peer's type is found too.
  Peer::heard.clear();
  // The static operation notes into heard, which belongs to the type and outlives a test, hence
  // the clearing before the send.
  SendOf(Kind::Result, 1, "OnShared");
  EXPECT_THAT(Peer::heard, ElementsAre("shared 5"));
}

TEST_F(BridgeTest, EachResultIsAFreshRecordAndTheSharedOnesStayAsTheyAre) {
  const Ref<Peer> peer = New<Peer>();
  const uint8_t connectFailed[] = {0, 0, 0, 201, 0, 0, 0, 1, 'r', 0, 0, 0, 3, 0, 0, 0, 4};
  NATIVE_CALL("nimbra", recording_SendResultStruct)(1, "OnDone", connectFailed,
                                                    sizeof connectFailed);
  // Null with length 0 still calls OnDone, with a result of Unknown.
  NATIVE_CALL("nimbra", recording_SendResultStruct)(1, "OnDone", nullptr, 0);
  const uint8_t cut[] = {0, 0, 0};
  // Three bytes are too few for a result and call nothing, so three sends leave two results.
  NATIVE_CALL("nimbra", recording_SendResultStruct)(1, "OnDone", cut, sizeof cut);
  ASSERT_EQ(peer->results.size(), 2u);
  EXPECT_EQ(peer->results[0]->ToString(), "ConnectFailed, 3, 4r");
  EXPECT_TRUE(peer->results[1]->Is(ErrorCode::Unknown));
  EXPECT_NE(peer->results[0], peer->results[1]);
  // The shared Unknown keeps its own text although a result of the same code was delivered.
  EXPECT_EQ(Result::get_Unknown()->ToString(), "Unknown, 0, 0");
}

TEST_F(BridgeTest, TheApplicationsQuitEndsEveryPeerThenWithdrawsThemThenTheLibrary) {
  const Ref<Peer> stepped = New<Peer>(true, true);
  const Ref<Peer> still = New<Peer>();
  Engine::Loop::QuitApplication();
  EXPECT_THAT(stepped->seen, ElementsAre("quit"));
  // Only peers that accept updates hear of the quit; this one is merely withdrawn from the
  // library.
  EXPECT_TRUE(still->seen.empty());
  EXPECT_TRUE(HelvarObjectManager::get_Instance()->acceptUpdatedObjectList.empty());
  // One text holds all the calls, so it also fixes their order: both removals come before the
  // library's own quit.
  EXPECT_EQ(Calls(), "add 1 Nimbra.Test.Peer\nadd 2 Nimbra.Test.Peer\nremove 1\nremove 2\nquit\n");
  Engine::Loop::Stop();  // the quit came already, and nothing is left to disable
  EXPECT_THAT(stepped->seen, ElementsAre("quit"));
  EXPECT_EQ(Calls(), "");
}

TEST_F(BridgeTest, PauseResumeAndTheManagersDisablingReachTheSteppedPeers) {
  const Ref<Peer> stepped = New<Peer>(false, true);
  const Ref<Peer> still = New<Peer>();
  Pass();
  backend_->SetPaused(true);
  Step();
  backend_->SetPaused(false);
  Step();
  const auto& manager = HelvarObjectManager::get_Instance();
  manager->Owner()->SetActive(false);
  // The first update is from Pass. Each Step then gives an update followed by the change of state,
  // pause in one and resume in the other, and switching off the manager's object adds the disable.
  EXPECT_THAT(stepped->seen,
              ElementsAre("update", "update", "pause", "update", "resume", "disable"));
  EXPECT_TRUE(still->seen.empty());
  EXPECT_TRUE(manager->acceptUpdatedObjectList.empty());
  // The stepped peer is not reflectible, so id 1 belongs to the other one. Disabling empties the
  // list of stepped peers but records no removal.
  EXPECT_EQ(Calls(), "add 1 Nimbra.Test.Peer\n");
}

TEST_F(BridgeTest, TheLevelFiltersTheBindingsLog) {
  ADebug::Level = ADebug::LogPriority::Error;
  ADebug::Log("plain");
  ADebug::LogEvent("event");
  ADebug::LogError("broken");
  // The level is static: left at Error, it would also silence the tests that follow.
  ADebug::Level = ADebug::LogPriority::Info;
  EXPECT_TRUE(Lines(Engine::LogType::Info).empty());
  ASSERT_EQ(Lines(Engine::LogType::Error).size(), 1u);
  // The time must be exactly 12 digits and colons, as in 12:34:56:789; a point before the
  // milliseconds would not match.
  EXPECT_THAT(Lines(Engine::LogType::Error)[0],
              ::testing::MatchesRegex(R"(\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{12}\] broken)"));
  EXPECT_THROW(LogManager::get_Instance()->Register(nullptr), ArgumentError);
}

}  // namespace
}  // namespace Nimbra
