/*
 * Takes the cloud facade from its first initialisation to application quit, and then reaches the
 * same records from Lua. The C++ tests run on the cloud fixture, which clears the handlers and
 * start record that the process-wide instances would otherwise carry from test to test. Calls into
 * the facade act at once, but log lines wait until an engine step runs the pump. Within a test the
 * order of the calls matters, since many checks compare the state before and after one of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/native_library.h"
#include "core/lua/lua_fixture.h"
#include "engine/loop.h"
#include "engine/scene/scene_object.h"
#include "sdk/cloud/bridge/helvar_object_manager.h"
#include "sdk/cloud/bridge/log_manager.h"
#include "sdk/cloud/cloud_fixture.h"
#include "sdk/cloud/facade/nimbra.h"
#include "sdk/cloud/facade/nimbra_common.h"
#include "sdk/cloud/facade/nimbra_core.h"
#include "sdk/cloud/facade/zuvo.h"
#include "sdk/cloud/lockstep/lock_steper.h"
#include "sdk/cloud/lockstep/lockstep_records.h"

namespace Nimbra {
namespace {

// 32 lower-case hexadecimal characters, a form that Initialize accepts.
constexpr const char* kGameKey = "0123456789abcdef0123456789abcdef";

using FacadeTest = CloudTest;

TEST_F(FacadeTest, StartingChecksTheRecordAndGivesAnInstanceId) {
  const Ref<INimbra> nimbra = INimbra::get_Instance();
  EXPECT_EQ(nimbra->GetInstanceId(), "");
  // A missing record throws, while a record with bad contents comes back as a result code. After
  // the throw no start record is kept.
  EXPECT_THROW(nimbra->Initialize(nullptr), ArgumentError);
  EXPECT_FALSE(NimbraCommon::initInfo);
  EXPECT_TRUE(
      nimbra->Initialize(New<InitializeInfo>(7, "NOT-A-KEY"))->Is(ErrorCode::InvalidArgument));
  // The key is valid here, so the zero game id alone causes the refusal.
  EXPECT_TRUE(nimbra->Initialize(New<InitializeInfo>(0, kGameKey))->Is(ErrorCode::InvalidGameId));
  EXPECT_TRUE(nimbra->Initialize(New<InitializeInfo>(7, kGameKey))->IsSuccess());
  EXPECT_EQ(NimbraCommon::initInfo->GameId, 7);
  EXPECT_THAT(nimbra->GetInstanceId(), ::testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_TRUE(nimbra->SwitchPlugin("nimbra"));
  EXPECT_FALSE(nimbra->SwitchPlugin("other"));
}

// Started again, as each test starts it, the library keeps no instance and no lock-step session.
TEST_F(FacadeTest, ALibraryStartedAgainIsAsANewProcessHasIt) {
  const Ref<INimbra> nimbra = INimbra::get_Instance();
  ASSERT_TRUE(nimbra->Initialize(New<InitializeInfo>(7, kGameKey))->IsSuccess());
  const Ref<LockStep::LockSteper> steper = LockStep::LockSteper::get_Instance();
  ASSERT_TRUE(steper->Initialize(New<LockStep::LockStepInitializeInfo>()));
  EXPECT_EQ(steper->GetStatus(), LockStep::LockStepStatus::Idle);
  // Only the library's state goes. The nimbra and steper objects stay the same, and the checks
  // below ask them again to see that they hold no stale copy.
  NativeLibraries::RestartLoaded();
  EXPECT_EQ(nimbra->GetInstanceId(), "");
  EXPECT_EQ(steper->GetStatus(), LockStep::LockStepStatus::Uninitialized);
}

TEST_F(FacadeTest, TheLoggerSetsTheLevelAndTheLinesArriveInThePump) {
  const Ref<INimbra> nimbra = INimbra::get_Instance();
  std::vector<std::string> lines;
  nimbra->SetLogger(LogPriority::Error,
                    [&](LogPriority, const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(ADebug::Level, ADebug::LogPriority::Error);
  // Both handlers add to the same list, so the single line expected at the end also shows that
  // this one replaced the first.
  nimbra->SetLogger(LogPriority::Warning,
                    [&](LogPriority, const std::string& line) { lines.push_back(line); });
  // A logger set to Warning leaves the binding at Info, whereas Error above mapped to Error.
  EXPECT_EQ(ADebug::Level, ADebug::LogPriority::Info);
  // The malformed key is there to provoke one log line; the returned result does not matter.
  nimbra->Initialize(New<InitializeInfo>(7, "bad"));
  // The line is queued and not delivered inside the call, so the handler has seen nothing yet.
  EXPECT_TRUE(lines.empty());
  Step();  // the object manager's pass runs the network state's pump
  EXPECT_THAT(lines, ElementsAre(::testing::HasSubstr("initialisation refused")));
}

TEST_F(FacadeTest, TheNetworkStateAndTheCoreLibraryAnswer) {
  INimbra::get_Instance();
  const Ref<Zuvo> zuvo = Zuvo::get_Instance();
  EXPECT_EQ(zuvo->GetNetworkState(), static_cast<int>(NetworkState::ReachableViaWiFi));
  EXPECT_EQ(zuvo->GetDetailNetworkInfo()->DetailState, DetailNetworkState::ReachableViaWiFi);
  EXPECT_EQ(zuvo->ObjectId, 0u);

  const Ref<NimbraCore> core = NimbraCore::get_Instance();
  EXPECT_EQ(core->Initialize(), 0);
  // A repeated start answers 1 instead of 0. After the quit below has released the core, a start
  // answers 0 again.
  EXPECT_EQ(core->Initialize(), 1);
  // An address with plain http is refused; the same setter accepts https.
  EXPECT_FALSE(core->SetRemoteConfigUrl("http://plain.invalid/"));
  EXPECT_TRUE(core->SetRemoteConfigUrl("https://config.invalid/"));
  Engine::Loop::QuitApplication();  // releases the core
  EXPECT_THAT(Lines(Engine::LogType::Info), ::testing::Contains("NimbraCore OnApplicationQuit"));
  EXPECT_EQ(core->Initialize(), 0);
  EXPECT_EQ(AndroidResourceTools::GetResourceID("icon", "colour"), 0);
  EXPECT_EQ(NimbraCommon::get_MsgSeq(), 3);
}

// Scripts reach the records and the operations through `CS`.
using CloudLuaTest = LuaTest;

TEST_F(CloudLuaTest, RecordsAndOperationsAreReachableFromScripts) {
  // Encode gives a script two results, the success flag and the bytes. The 22 bytes are the code
  // (4), the reason (4 + 6) and two numbers (8), and 201 sits in byte 4 because Lua counts from 1.
  // The error code (4 << 20) | 112 is inside module 4 with detail 112, which gives notice type 3.
  Run(R"(
    local r = CS.Nimbra.Result(201, "reason")
    assert(r:ToString() == "ConnectFailed, 0, 0reason")
    local ok, bytes = r:Encode()
    assert(ok and #bytes == 22 and bytes:byte(4) == 201)
    local back = CS.Nimbra.Result()
    assert(back:Decode(bytes) and back.ErrorCode == 201 and back.Reason == "reason")
    assert(not back:Decode(nil))
    assert(CS.Nimbra.Result.Unknown.ErrorCode == 6)
    local action = CS.Nimbra.Action(7)
    local ok2, actionBytes = action:Encode()
    assert(ok2 and actionBytes == "\0\0\0\7" and action.Action == 7)

    local request = CS.Nimbra.Porvin.UpdateInitInfo()
    assert(request.updateInitType == 10 and request.maxDLTask == 6 and request.connectorType == 1)
    request.funDic = { k = 5 }
    local check = CS.TovikMobile.TovikMobileErrorCodeCheck()
    assert(check:CheckTovikErrorCode((4 << 20) | 112).m_nErrorType == 3)
    assert(CS.Nimbra.ADebug.Level == 0)
  )");
}

}  // namespace
}  // namespace Nimbra
