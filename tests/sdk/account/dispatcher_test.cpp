#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "base/scope_exit.h"
#include "core/lua/lua_env.h"
#include "sdk/account/pelk.h"
#include "sdk/account/pelk_crash.h"
#include "sdk/account/pelk_fixture.h"
#include "sdk/account/pelk_login.h"
#include "sdk/account/pelk_services.h"
#include "sdk/account/pelk_social.h"
#include "support/subscriptions.h"

namespace Nimbra::Pelk {
namespace {

using testing::ElementsAre;

// Counts what each event hears.
struct Heard {
  std::vector<std::string> events;
  std::vector<int> ids;

  template <class T>
  void Listen(Event<void(Ref<T>)>& event, const char* name) {
    subscriptions.Add(event, [this, name](Ref<T> record) {
      events.push_back(name);
      ids.push_back(record->MethodNameId);
    });
  }

  Subscriptions subscriptions;
};

TEST_F(PelkTest, EachIdReachesTheEventOfItsModuleOnAFrameOfItsOwn) {
  Heard heard;
  heard.Listen(PelkLogin::LoginRetEvent, "login");
  heard.Listen(PelkLogin::LoginBaseRetEvent, "loginBase");
  heard.Listen(PelkLogin::ConnectRetEvent, "connect");
  heard.Listen(PelkFriend::QuereyFriendEvent, "friends");
  heard.Listen(PelkPush::PushBaseRetEvent, "pushBase");
  heard.Listen(PelkPush::PushNotificationEvent, "notification");
  heard.Listen(PelkTools::ToolsFreeFlowRetEvent, "freeFlow");
  heard.Listen(PelkAccount::AccountEvent, "account");
  const struct {
    int id;
    const char* event;
  } cases[] = {{112, "login"},    {117, "loginBase"},    {124, "connect"},  {213, "friends"},
               {513, "pushBase"}, {519, "notification"}, {913, "freeFlow"}, {1318, "account"},
               {125, nullptr},    {417, nullptr},        {1314, nullptr},   {0, nullptr}};
  for (const auto& each : cases) {
    Fire(each.id, "{\"methodNameID\":" + std::to_string(each.id) + ",\"retCode\":0}");
  }
  std::vector<std::string> expected;
  std::vector<int> expectedIds;
  for (const auto& each : cases) {
    if (each.event) {
      expected.push_back(each.event);
      expectedIds.push_back(each.id);
    }
  }
  Step(1);
  ASSERT_EQ(heard.events.size(), 1u) << "one result a frame";
  Step(static_cast<int>(std::size(cases)));
  EXPECT_EQ(heard.events, expected);
  EXPECT_EQ(heard.ids, expectedIds);
  EXPECT_TRUE(Logged("the methodId is ( 417 ) and json=\n {\"methodNameID\":417,\"retCode\":0}"));
}

TEST_F(PelkTest, LoginResultIsDroppedAndWakeUpIsKeptAndDelivered) {
  Heard heard;
  heard.Listen(PelkLogin::LoginRetEvent, "login");
  heard.Listen(PelkLogin::LoginBaseRetEvent, "loginBase");
  Fire(114, R"({"methodNameID":114})");
  Fire(119, R"({"methodNameID":119,"openid":"w1"})");
  EXPECT_TRUE(Logged("PELK_LOGIN_GETLOGINRESULT", Engine::LogType::Error));
  Step(3);
  EXPECT_THAT(heard.events, ElementsAre("loginBase"));
  const Ref<PelkLoginRet> wake = PelkLogin::GetWakeUpLoginRet();
  ASSERT_TRUE(wake);
  EXPECT_EQ(wake->OpenId, "w1");
  PelkLogin::ClearWakeUpLoginRet();
  EXPECT_EQ(PelkLogin::GetWakeUpLoginRet(), nullptr);
}

TEST_F(PelkTest, CrashCallbacksAndScriptCallsAreAnsweredOnTheLibrarysThread) {
  EXPECT_EQ(Fire(1011, R"({"methodNameID":1011})"), "");
  EXPECT_TRUE(Logged("No callback for OnCrashCallbackData !", Engine::LogType::Error));

  std::thread::id crashThread;
  std::thread::id webThread;
  Subscriptions listening;
  listening.Add(PelkCrash::CrashBaseRetEvent, [&](Ref<PelkBaseRet>) {
    crashThread = std::this_thread::get_id();
    return std::string("extra data");
  });
  EXPECT_EQ(Fire(1012, R"({"methodNameID":1012})", true), "extra data");
  EXPECT_NE(crashThread, std::this_thread::get_id());

  listening.Add(PelkWebView::WebViewRetEvent,
                [&](Ref<PelkWebViewRet>) { webThread = std::this_thread::get_id(); });
  EXPECT_EQ(Fire(413, R"({"methodNameID":413,"msgType":1})", true), "");
  EXPECT_NE(webThread, std::thread::id());
  EXPECT_NE(webThread, std::this_thread::get_id());
  EXPECT_EQ(PelkMessageCenter::PendingCount(), 0);

  // A record that cannot be built is logged, with its failure and trace, and the library still
  // gets its text.
  const size_t errorsBefore = PelkLines(Engine::LogType::Error).size();
  EXPECT_EQ(Fire(413, R"({"retCode":"many"})", true), "");
  const std::vector<std::string> errors = PelkLines(Engine::LogType::Error);
  ASSERT_EQ(errors.size(), errorsBefore + 1);
  EXPECT_THAT(errors.back(), testing::StartsWith("\"many\" is not a valid number   \n"));
  EXPECT_GT(errors.back().size(), std::string_view("\"many\" is not a valid number   \n").size())
      << "the trace follows";
}

TEST_F(PelkTest, EngineMessagesSplitAtTheFirstSeparatorAndBadOnesAreDropped) {
  std::vector<std::string> openIds;
  Subscriptions listening;
  listening.Add(PelkLogin::LoginRetEvent,
                [&](Ref<PelkLoginRet> record) { openIds.push_back(Str(record->OpenId)); });
  const auto center = PelkMessageCenter::get_Instance();
  // "112@&@{"openid":"b64"}" in Base64.
  center->OnPelkMessage("MTEyQCZAeyJvcGVuaWQiOiJiNjQifQ==");
  center->OnPelkMessage("not base64!");
  center->OnPelkMessage("MTEye30=");  // "112{}": no separator
  center->OnWakeLogin(R"(112@&@{"openid":"a@&@b"})");
  center->OnWakeLogin("twelve@&@{}");
  Step(4);
  EXPECT_THAT(openIds, ElementsAre("b64", "a@&@b"));
  EXPECT_TRUE(Logged("Error Result, resultJson=112{}", Engine::LogType::Error));
  EXPECT_TRUE(LoggedStart("OnPelkMessage, the text is not Base64", Engine::LogType::Error));
  EXPECT_TRUE(LoggedStart("the method id is not a number: twelve", Engine::LogType::Error));
}

TEST_F(PelkTest, AResultThatCannotBeBuiltIsLoggedAndTheNextIsDelivered) {
  std::vector<int> codes;
  Subscriptions listening;
  listening.Add(PelkLogin::LoginRetEvent,
                [&](Ref<PelkLoginRet> record) { codes.push_back(record->RetCode); });
  Fire(112, R"({"retCode":"x"})");
  Fire(112, "not json");
  Fire(112, R"({"retCode":5})");
  Step(3);
  EXPECT_THAT(codes, ElementsAre(5));
  EXPECT_EQ(PelkLines(Engine::LogType::Error).size(), 2u);
}

TEST_F(PelkTest, ASecondStartDoesNothing) {
  Pelk::Init();
  const size_t lines = Lines(Engine::LogType::Info).size();
  Calls();
  Pelk::Init();
  EXPECT_EQ(Lines(Engine::LogType::Info).size(), lines);
  EXPECT_TRUE(Calls().empty());
}

// A Lua subscriber on the library's thread takes the environment's lock and causes a result,
// while the main thread routes results to another Lua subscriber: neither may wait for the other.
TEST_F(PelkTest, LuaSubscribersOnBothThreadsNeverDeadlock) {
  const Ref<Embla::LuaEnv> env = New<Embla::LuaEnv>();
  env->DoString(R"(
    routed = 0
    function onLogin(ret) routed = routed + 1 end
    function onWebView(ret) CS.Nimbra.Pelk.PelkMessageCenter.OnPelkRet(112, '{"retCode":0}') end
    CS.Nimbra.Pelk.PelkLogin.LoginRetEvent:Add(onLogin)
    CS.Nimbra.Pelk.PelkWebView.WebViewRetEvent:Add(onWebView)
  )");
  const ScopeExit unsubscribe([&] {
    env->DoString(R"(
      CS.Nimbra.Pelk.PelkLogin.LoginRetEvent:Remove(onLogin)
      CS.Nimbra.Pelk.PelkWebView.WebViewRetEvent:Remove(onWebView)
    )");
  });
  constexpr int kRounds = 200;
  std::atomic<bool> done = false;
  std::thread library([&] {
    for (int i = 0; i < kRounds; ++i) Fire(413, "{}", false);
    done = true;
  });
  while (!done) Step(1);
  library.join();
  Step(kRounds);
  EXPECT_EQ(env->Global()->Get<int>("routed"), kRounds);
}

}  // namespace
}  // namespace Nimbra::Pelk
