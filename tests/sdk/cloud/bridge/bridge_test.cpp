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
    NativeLibraries::Substitute("nimbra", Files::InstallFolder() + "/lib/libnimbra-recording.so");
    EngineTest::SetUp();
    HelvarObject::s_objectId = 0;
    Calls();
  }

  static std::string Calls() {
    return NativeLibraries::TakeText(NATIVE_CALL("nimbra", recording_Calls)());
  }
  static void Pass() { HelvarObjectManager::get_Instance()->Pass(0.5f); }
};

TEST_F(BridgeTest, ReflectiblePeersTakeConsecutiveIdsAndNativeHearsOfThem) {
  const Ref<Peer> first = New<Peer>();
  const Ref<Peer> hidden = New<Peer>(false, true);
  const Ref<Peer> second = New<Peer>();
  EXPECT_EQ(first->ObjectId, 1u);
  EXPECT_EQ(hidden->ObjectId, 0u);
  EXPECT_EQ(second->ObjectId, 2u);
  HelvarObjectManager::get_Instance()->Announce();
  EXPECT_EQ(Calls(), "add 1 Nimbra.Test.Peer\nadd 2 Nimbra.Test.Peer\n");
  EXPECT_EQ(HelvarObjectManager::get_Instance()->Find(2), second);

  // A counter set back (scripts can reach it) skips the ids in use rather than lose the peer.
  HelvarObject::s_objectId = 0;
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
    a->Destroy();
    c->Destroy();
  };
  Pass();
  EXPECT_THAT(a->seen, ElementsAre("update"));
  EXPECT_TRUE(c->seen.empty());
  const auto& manager = HelvarObjectManager::get_Instance();
  EXPECT_FALSE(manager->Find(1));
  EXPECT_FALSE(manager->Find(3));
  EXPECT_EQ(manager->acceptUpdatedObjectList.size(), 2u);  // a leaves it in the next pass
  EXPECT_EQ(Calls(),
            "add 1 Nimbra.Test.Peer\nadd 2 Nimbra.Test.Peer\nadd 3 Nimbra.Test.Peer\n"
            "remove 1\nremove 3\n");
  b->onUpdate = nullptr;
  Pass();
  EXPECT_THAT(a->seen, ElementsAre("update"));
  EXPECT_EQ(manager->acceptUpdatedObjectList.size(), 1u);
}

TEST_F(BridgeTest, TimeOutsCountDownByTheFrameTime) {
  const Ref<Peer> peer = New<Peer>(false, true);
  peer->UpdateTimeLeft = 0.8f;
  Pass();
  Pass();
  EXPECT_THAT(peer->seen, ElementsAre("update", "update", "timeout"));
}

TEST_F(BridgeTest, NativeSendsReachTheNamedOperationOrNothing) {
  const Ref<Peer> peer = New<Peer>();
  NATIVE_CALL("nimbra", recording_SendMessage)(1, "OnConnected", "hello");
  NATIVE_CALL("nimbra", recording_SendMessage)(1, "NoSuchMethod", "x");
  NATIVE_CALL("nimbra", recording_SendMessage)(9, "OnConnected", "x");
  NATIVE_CALL("nimbra", recording_SendResult)(1, "OnCount", 5);
  NATIVE_CALL("nimbra", recording_SendMessage)(1, "OnCount", "text for a number");
  NATIVE_CALL("nimbra", recording_SendMessage)(1, "OnPick", "this");
  NATIVE_CALL("nimbra", recording_SendVoidMethodParam)(1, 3, "p");
  EXPECT_THAT(peer->seen, ElementsAre("text hello", "count 5", "pick text this", "void 3 p"));
}

TEST_F(BridgeTest, EachResultIsAFreshRecordAndTheSharedOnesStayAsTheyAre) {
  const Ref<Peer> peer = New<Peer>();
  const uint8_t connectFailed[] = {0, 0, 0, 201, 0, 0, 0, 1, 'r', 0, 0, 0, 3, 0, 0, 0, 4};
  NATIVE_CALL("nimbra", recording_SendResultStruct)(1, "Done", connectFailed, sizeof connectFailed);
  NATIVE_CALL("nimbra", recording_SendResultStruct)(1, "Done", nullptr, 0);
  const uint8_t cut[] = {0, 0, 0};
  NATIVE_CALL("nimbra", recording_SendResultStruct)(1, "Done", cut, sizeof cut);
  ASSERT_EQ(peer->results.size(), 2u);
  EXPECT_EQ(peer->results[0]->ToString(), "ConnectFailed, 3, 4r");
  EXPECT_TRUE(peer->results[1]->Is(ErrorCode::Unknown));
  EXPECT_NE(peer->results[0], peer->results[1]);
  EXPECT_EQ(Result::get_Unknown()->ToString(), "Unknown, 0, 0");
}

TEST_F(BridgeTest, TheApplicationsQuitEndsEveryPeerThenWithdrawsThemThenTheLibrary) {
  const Ref<Peer> stepped = New<Peer>(true, true);
  const Ref<Peer> still = New<Peer>();
  Engine::Loop::QuitApplication();
  EXPECT_THAT(stepped->seen, ElementsAre("quit"));
  EXPECT_TRUE(still->seen.empty());
  EXPECT_TRUE(HelvarObjectManager::get_Instance()->acceptUpdatedObjectList.empty());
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
  EXPECT_THAT(stepped->seen,
              ElementsAre("update", "update", "pause", "update", "resume", "disable"));
  EXPECT_TRUE(still->seen.empty());
  EXPECT_TRUE(manager->acceptUpdatedObjectList.empty());
  EXPECT_EQ(Calls(), "add 1 Nimbra.Test.Peer\n");
}

TEST_F(BridgeTest, TheLevelFiltersTheBindingsLog) {
  ADebug::Level = ADebug::LogPriority::Error;
  ADebug::Log("plain");
  ADebug::LogEvent("event");
  ADebug::LogError("broken");
  ADebug::Level = ADebug::LogPriority::Info;
  EXPECT_TRUE(Lines(Engine::LogType::Info).empty());
  ASSERT_EQ(Lines(Engine::LogType::Error).size(), 1u);
  EXPECT_THAT(Lines(Engine::LogType::Error)[0],
              ::testing::MatchesRegex(R"(\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{12}\] broken)"));
  EXPECT_THROW(LogManager::get_Instance()->Register(nullptr), ArgumentError);
}

}  // namespace
}  // namespace Nimbra
