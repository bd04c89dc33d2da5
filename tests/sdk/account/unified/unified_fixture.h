#pragma once

#include <string>

#include "core/lua/lua_env.h"
#include "sdk/account/pelk_fixture.h"
#include "sdk/account/unified/sdk_service.h"

/// The account SDK over the recording library, with a Lua environment: the unified layer's only
/// caller is a script, so the tests speak to it from one.
class UnifiedTest : public PelkTest {
 protected:
  void SetUp() override {
    PelkTest::SetUp();
    env = New<Embla::LuaEnv>();
    Lua("Zyq = CS.Zyq");
  }

  void TearDown() override {
    ClearServiceEvents();
    env = {};
    PelkTest::TearDown();
  }

  // The services live for the process: what one test's script subscribed must not hear the next
  // test's results.
  static void ClearServiceEvents() {
    using namespace Zyq::Pelk;
    const auto account = PelkAccountService::get_Instance();
    account->LoginResultEvents.Clear();
    account->LoginBaseResultEvents.Clear();
    account->AccountEvents.Clear();
    account->ConnectRetEvents.Clear();
    account->QrCodeRetEvents.Clear();
    account->IDTokenEvents.Clear();
    PelkCrashService::get_Instance()->CrashBaseRetEvents.Clear();
    PelkExtendService::get_Instance()->ExtendRetEvents.Clear();
    const auto friends = PelkFriendService::get_Instance();
    friends->FriendBaseEvents.Clear();
    friends->QuereyFriendEvents.Clear();
    PelkNoticeService::get_Instance()->NoticeResultEvents.Clear();
    const auto push = PelkPushService::get_Instance();
    push->PushBaseResultEvents.Clear();
    push->PushNotificationEvents.Clear();
    PelkReportService::get_Instance()->DeviceLevelResultEvents.Clear();
    const auto tools = PelkToolsService::get_Instance();
    tools->ToolsResultEvents.Clear();
    tools->ToolsFreeFlowResultEvents.Clear();
    tools->DetectNetWortResultEvents.Clear();
    tools->CutoutResultEvents.Clear();
    tools->DNSResultEvents.Clear();
    tools->DeepLinkResultEvent.Clear();
    PelkWebViewService::get_Instance()->WebViewRetEvents.Clear();
  }

  void Lua(const std::string& chunk) { env->DoString(chunk); }

  /// The failure that a chunk raises, or "(no failure)".
  std::string FailureOf(const std::string& chunk) {
    try {
      env->DoString(chunk);
    } catch (const std::exception& failure) {
      return failure.what();
    }
    return "(no failure)";
  }

  /// A text that the chunk's `return` gives.
  std::string Text(const std::string& chunk) {
    Lua("__text = tostring((function() " + chunk + " end)())");
    return Eval("__text");
  }

  std::string Eval(const std::string& global) {
    Lua("__out = tostring(" + global + ")");
    return env->Global()->Get<std::string>("__out");
  }

  Ref<Embla::LuaEnv> env;
};
