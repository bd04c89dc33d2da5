/*
 * Drives the account managers by their own calls and by results raised with Fire, then compares
 * what the recording library was asked and what the game logged. Calls and Entries hand out only
 * what came since the last look, so each look also clears the way for the next check, while the
 * log lines keep adding up through a test. Login, share and page results are followed by a Step
 * before their effects are checked. Crash callbacks are fired with a last argument of true
 * instead, and their answer is the text Fire returns.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "core/lua/lua_env.h"

#include "base/files.h"
#include "base/native_library.h"
#include "core/facade/farm_application.h"
#include "engine/device/android_bridge.h"
#include "game/ui/prefabs_manager.h"
#include "sdk/account/pelk_crash.h"
#include "sdk/account/pelk_login.h"
#include "sdk/report/recording/recording_quantora_entries.h"
#include "startup/account/account_fixture.h"
#include "startup/account/kavo_farm_pelk_login_manager.h"
#include "startup/account/kavo_farm_pelk_manager.h"
#include "startup/account/kavo_farm_pelk_share_manager.h"
#include "startup/account/kavo_farm_pelk_vorel_manager.h"
#include "startup/account/kavo_farm_pelk_web_view_manager.h"

namespace {

using Nimbra::Pelk::PelkLoginRet;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

TEST_F(AccountTest, SignInNeedsACallbackAndAsksForAQrCodeOnlyOnAndroidWithoutTheMessagingApp) {
  const Ref<KavoFarmPelkLoginManager> login = KavoFarmPelkManager::One()->LoginManager();
  login->AutoLogin();
  login->Login();
  EXPECT_THAT(Entries(), IsEmpty());
  EXPECT_THAT(GameLines(Engine::LogType::Error),
              ElementsAre("还没有绑定回到事件", "还没有绑定回到事件"));

  // An empty listener is enough: what counts is that one is bound, not what it does.
  login->AddListener([](Ref<PelkLoginRet>) {});
  login->AutoLogin();
  EXPECT_THAT(Entries(), ElementsAre("autoLoginAdapter"));

  // The second number is the library's answer to whether the messaging app is installed. On 14,
  // the Android build, 0 asks for the QR code and 1 doesn't. The last two rows also answer 0,
  // which shows that a missing app alone isn't enough on other platforms.
  const struct {
    int platform;
    int appInstalled;
    const char* args;
  } cases[] = {
      {14, 0, R"(["Kavo","","","{\"QRCode\":true}"])"},
      {14, 1, R"(["Kavo","","",""])"},
      {13, 0, R"(["Kavo","","",""])"},
      {10, 0, R"(["Kavo","","",""])"},
  };
  for (const auto& each : cases) {
    Build::Override(each.platform, Build::Kind::Release);
    SetAnswers("", each.appInstalled);
    login->Login();
    // Holds this round's calls only. On Android the question about the app has to come first and
    // the login last, hence front and back.
    const Json calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back()["entry"], "loginAdapter");
    EXPECT_EQ(calls.back()["args"], ParseJson(each.args)) << each.platform << each.appInstalled;
    if (each.platform == 14) {
      EXPECT_EQ(calls.front()["entry"], "isAppInstalledAdapter");
      EXPECT_EQ(calls.front()["args"], ParseJson(R"(["com.corvane.mobilekavo",""])"));
    }
  }

  // The loop has already taken the login calls, so the first entry here is the logout's own.
  login->Logout();
  const Json calls = Calls();
  EXPECT_EQ(calls[0]["args"], ParseJson(R"(["Kavo","",0])"));
}

TEST_F(AccountTest, EveryLoginResultReachesTheOneCallbackWithItsNameAndNoTokenInTheLog) {
  const Ref<KavoFarmPelkLoginManager> login = KavoFarmPelkManager::One()->LoginManager();
  std::vector<std::string> first, heard;
  login->AddListener(
      [&](Ref<PelkLoginRet> ret) { first.push_back(Nimbra::Pelk::Str(ret->OpenId)); });
  login->AddListener(
      [&](Ref<PelkLoginRet> ret) { heard.push_back(Nimbra::Pelk::Str(ret->OpenId)); });

  // Put into each fired result so that the check at the end has a known text to search the log
  // for.
  const char* kToken = "tok-9f8e7d6c5b4a";
  const struct {
    int id;
    const char* name;
  } cases[] = {{111, "AutoLogin"},
               {112, "Login"},
               {113, "Bind"},
               {116, "QueryUserInfo"},
               {118, "LoginWithConfirmCode"},
               {115, ""}};
  // Each result gets its own frame, so the ids are heard in the order of the table. Result 115 has
  // no name: it still reaches the callback as "p115", and its log line starts directly with " :
  // {".
  for (const auto& each : cases) {
    Fire(each.id, fmt::format(R"({{"methodNameID":{},"retCode":0,"openid":"p{}","token":"{}"}})",
                              each.id, each.id, kToken));
    Step(1);
  }
  EXPECT_THAT(first, IsEmpty()) << "a later listener replaces the earlier one";
  EXPECT_THAT(heard, ElementsAre("p111", "p112", "p113", "p116", "p118", "p115"));
  const std::vector<std::string> lines = GameLines();
  // MatchesRegex has to match the whole line, so the name must stand at its very start and the
  // record may go on after the openid.
  for (const auto& each : cases) {
    EXPECT_THAT(lines,
                Contains(MatchesRegex(std::string("^") + each.name + " : \\{.*\"openid\":\"p" +
                                      std::to_string(each.id) + "\".*")));
  }
  EXPECT_THAT(lines, Contains("OnLoginRetNotify in Ligin"));
  // Reads Lines and not GameLines, so the binding's own lines, which carry the "Pelk : " prefix,
  // are searched for the token too.
  for (const std::string& line : Lines(Engine::LogType::Info)) {
    EXPECT_THAT(line, Not(HasSubstr(kToken)));
  }
}

TEST_F(AccountTest, SignOutAndWakeUpResultsAreLoggedByTheirCode) {
  // Asking for the manager is enough to have it listen; no login listener is bound, and the
  // results are logged all the same.
  KavoFarmPelkManager::One()->LoginManager();
  const struct {
    int id;
    int code;
    const char* line;  // after "OnBaseRetNotify in Login", or null for none
  } cases[] = {
      {117, 0, "Logout : {\"methodNameID\":117,\"retCode\":0,\"ret\":0}"},
      {119, 0, "异账号 : 使用原有票据登录，游戏无需处理"},
      {119, 1011,
       "异账号 : "
       "本地无openid，拉起有票据，使用新票据登录，将自动触发切换游戏账号逻辑（SwitchUser），"
       "游戏需监控登录的回调结果"},
      {119, 1012, "异账号 : 票据均无效，进入登录页面"},
      {119, 1013, "1013"},
      {119, 1014, "异账号 : 新旧 openid 相同，票据不同。刷新登录票据，游戏无需处理"},
      {119, 5, nullptr},
      {120, 0, nullptr},
  };
  for (const auto& each : cases) {
    // The log grows from case to case. The count taken before firing lets the lines of earlier
    // cases be cut off, so that ElementsAre sees exactly what this result wrote.
    const size_t before = GameLines().size();
    Fire(each.id, fmt::format(R"({{"methodNameID":{},"retCode":{}}})", each.id, each.code));
    Step(1);
    std::vector<std::string> lines = GameLines();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(before));
    // An unlisted code, such as 5 for result 119, still writes the general line, but nothing after
    // it.
    if (each.line) {
      EXPECT_THAT(lines, ElementsAre("OnBaseRetNotify in Login", each.line)) << each.code;
    } else {
      EXPECT_THAT(lines, ElementsAre("OnBaseRetNotify in Login")) << each.id << " " << each.code;
    }
  }
}

TEST_F(AccountTest, ADestroyedLoginManagerHearsNothingAndANewOneSubscribesAgain) {
  Ref<KavoFarmPelkLoginManager> login = KavoFarmPelkManager::One()->LoginManager();
  int heard = 0;
  login->AddListener([&](Ref<PelkLoginRet>) { ++heard; });
  login->Dispose();
  Fire(112, R"({"methodNameID":112,"retCode":0})");
  Step(1);
  EXPECT_EQ(heard, 0);
  // The silent listener alone could mean that only the callback was dropped; the missing line
  // shows that the manager's own handler didn't run either.
  EXPECT_THAT(GameLines(), Not(Contains("OnLoginRetNotify in Ligin")));

  // Asking again after the disposal gives a working manager. Both listeners raise the same
  // counter, so a final value of 1 also shows that the disposed one hasn't come back.
  login = KavoFarmPelkManager::One()->LoginManager();
  login->AddListener([&](Ref<PelkLoginRet>) { ++heard; });
  Fire(112, R"({"methodNameID":112,"retCode":0})");
  Step(1);
  EXPECT_EQ(heard, 1);
}

TEST_F(AccountTest, TheCrashManagerAnswersOnTheLibrarysThreadWithPanelsAndPlayTime) {
  // Must come before Init, which passes the stored openid to the library as the user id in its
  // last call.
  PersistentAssetsManager::One()->SetAppData("openid", "player-1");
  const Ref<KavoFarmPelkManager> manager = KavoFarmPelkManager::One();
  manager->Init();
  const Json calls = Calls();
  std::vector<std::string> entries;
  for (const Json& call : calls) entries.push_back(call["entry"]);
  EXPECT_THAT(entries, Contains("motraCrashCallback"));
  EXPECT_EQ(calls.back()["entry"], "setUserIdAdapter");
  EXPECT_EQ(calls.back()["args"], ParseJson(R"(["player-1"])"));

  PrefabsManager::One()->OpenViewArr = "LoginLoadingView,LoginPolicyView,";
  // 90 frames of 0.25 seconds make the 22.5 expected below. A quarter is exact in binary, so the
  // sum carries no rounding error into the text.
  Step(90, 0.25);
  const std::string extra = Fire(1012, R"({"methodNameID":1012})", true);
  EXPECT_EQ(extra, "OpenViewArr:LoginLoadingView,LoginPolicyView, PlayTime:22.5");

  // A panels manager made afresh: its record counts even when it is just as long.
  PrefabsManager::One()->Dispose();
  // Both lists are 33 characters long and differ only in Policy and Notice, so a change noticed by
  // length alone would be missed. The play time runs on across the new panels manager: 22.5 plus
  // two frames of 0.25 is 23.
  PrefabsManager::One()->OpenViewArr = "LoginLoadingView,LoginNoticeView,";
  Step(2, 0.25);
  EXPECT_EQ(Fire(1012, R"({"methodNameID":1012})", true),
            "OpenViewArr:LoginLoadingView,LoginNoticeView, PlayTime:23");

  // A second start subscribes once more: the manager answers twice per callback.
  manager->Init();
  const Ref<Embla::LuaEnv> lua = New<Embla::LuaEnv>();
  // The hook takes the place of the manager's handler and counts its runs in a Lua global. With
  // two subscriptions a single callback runs it twice, which the identical answers alone couldn't
  // show.
  lua->DoString(R"(
    runs = 0
    embla.hotfix(CS.KavoFarmPelkVorelManager, "OnCrashBaseRetEvent", function(self, record)
      runs = runs + 1
      return "hooked"
    end)
  )");
  EXPECT_EQ(Fire(1012, R"({"methodNameID":1012})", true), "hooked");
  EXPECT_EQ(lua->Global()->Get<int>("runs"), 2);
  // Passing nil takes the hook off again, so the checks that follow meet the manager's own
  // handler.
  lua->DoString(R"(embla.hotfix(CS.KavoFarmPelkVorelManager, "OnCrashBaseRetEvent", nil))");

  // The library hears the text of the last subscriber.
  int runs = 0;
  // Added after the manager's two subscriptions, so its text is the one returned, although they
  // are still in place.
  Nimbra::Pelk::PelkCrash::CrashBaseRetEvent.Add([&](Ref<Nimbra::Pelk::PelkBaseRet>) {
    ++runs;
    return std::string("counted");
  });
  EXPECT_EQ(Fire(1011, R"({"methodNameID":1011})", true), "counted");
  EXPECT_EQ(runs, 1);

  manager->VorelManager()->Dispose();
  // The event belongs to the class and outlives the test, while the lambda refers to the local
  // counter. It has to be removed before the function returns.
  Nimbra::Pelk::PelkCrash::CrashBaseRetEvent.Clear();
  EXPECT_EQ(Fire(1011, R"({"methodNameID":1011})", true), "")
      << "the manager's subscriptions are gone with it";
}

// The crash text reads the panels manager where it lives; starting the SDK, frames and crash
// callbacks never make one, nor make one again after a script disposed it.
TEST_F(AccountTest, TheCrashManagerNeverMakesThePanelsManager) {
  KavoFarmPelkManager::One()->Init();
  Step(3);
  // Existing only looks, whereas One would make the manager and spoil the very thing being
  // checked.
  EXPECT_FALSE(PrefabsManager::Existing());
  // With no panels manager the list is empty, so the space before the play time follows the colon
  // directly.
  EXPECT_THAT(Fire(1012, R"({"methodNameID":1012})", true), testing::StartsWith("OpenViewArr: "));
  PrefabsManager::One()->OpenViewArr = "A,";
  Step(1);
  EXPECT_THAT(Fire(1012, R"({"methodNameID":1012})", true), testing::StartsWith("OpenViewArr:A, "));
  // After the disposal the text must go back to the empty list: a remembered "A," would fail the
  // last check just as a newly made manager would fail the one before it.
  PrefabsManager::One()->Dispose();
  Step(3);
  EXPECT_FALSE(PrefabsManager::Existing());
  EXPECT_THAT(Fire(1012, R"({"methodNameID":1012})", true), testing::StartsWith("OpenViewArr: "));
}

// Crash callbacks come on the library's thread while the main thread opens panels and runs frames.
TEST_F(AccountTest, CrashCallbacksReadThePanelsAndPlayTimeWithoutARace) {
  KavoFarmPelkManager::One()->Init();
  // Both are atomic because the two threads use them at the same time. The plain string beside
  // them is written by the crash thread alone and read here only after the join.
  std::atomic<bool> done = false;
  std::atomic<int> answered = 0;
  std::string last;
  std::thread crashes([&] {
    while (!done) {
      last = Fire(1012, R"({"methodNameID":1012})", true);
      ++answered;
    }
  });
  // Runs at least 200 frames, and goes on until 50 callbacks were answered, so a crash thread that
  // starts late still overlaps with the changing panels.
  for (int i = 0; i < 200 || answered < 50; ++i) {
    PrefabsManager::One()->OpenViewArr += "Panel,";
    Step();
  }
  done = true;
  crashes.join();
  // How many panels the last answer holds depends on timing, so only its beginning and the play
  // time label are checked.
  EXPECT_THAT(last, testing::StartsWith("OpenViewArr:Panel,"));
  EXPECT_THAT(last, HasSubstr(" PlayTime:"));
}

TEST_F(AccountTest, EachShareFillsOnlyItsFieldsAndGoesToTheMessagingChannel) {
  const Ref<KavoFarmPelkShareManager> share = KavoFarmPelkManager::One()->ShareManager();
  // The extra data is itself a JSON text inside the JSON record, and it is compared as text: its
  // key order and spacing matter. The page address is built from the running development server,
  // so it can't be a fixed literal.
  const std::string mini =
      R"({"mini_appid":"100035301","mini_path":"pages/index/index","mini_webpage_url":")" +
      server_.Url("web") + R"(/pages/mini.html","mini_program_type":3})";
  const struct {
    const char* name;
    std::function<void()> call;
    const char* entry;
    // Compared as a whole, so a share that fills in a field not listed here fails as surely as one
    // that leaves a field out.
    Json info;
  } cases[] = {
      {"ShareTextOrvale",
       [&] { share->ShareTextOrvale("hi"); },
       "shareAdapter",
       {{"type", 10000}, {"desc", "hi"}}},
      {"ShareUrlOrvale",
       [&] { share->ShareUrlOrvale("https://a"); },
       "shareAdapter",
       {{"type", 10001}, {"link", "https://a"}}},
      {"ShareTextureOrvale",
       [&] { share->ShareTextureOrvale("/p.png"); },
       "shareAdapter",
       {{"type", 10002}, {"imagePath", "/p.png"}}},
      {"ShareUrl",
       [&] { share->ShareUrl("T", "https://a", "/t.png", "friend"); },
       "sendMessageAdapter",
       {{"type", 10001},
        {"title", "T"},
        {"thumbPath", "/t.png"},
        {"link", "https://a"},
        {"extraJson", R"({"isFriendInGame":false,"game_data":"游戏自定义数据"})"}}},
      {"ShareTexture",
       [&] { share->ShareTexture("/p.png", "friend"); },
       "sendMessageAdapter",
       {{"type", 10002},
        {"user", "friend"},
        {"imagePath", "/p.png"},
        {"extraJson", R"({"isFriendInGame":false})"}}},
      {"ShareMini",
       [&] { share->ShareMini("T", "D", "https://i", "https://u"); },
       "sendMessageAdapter",
       {{"type", 10006},
        {"title", "T"},
        {"desc", "D"},
        {"thumbPath", "https://i"},
        {"link", "https://u"},
        {"extraJson", mini}}},
      {"ShareMusic",
       [&] { share->ShareMusic("T", "D", "https://i", "https://m", "https://u"); },
       "sendMessageAdapter",
       {{"type", 10004},
        {"title", "T"},
        {"desc", "D"},
        {"imagePath", "https://i"},
        {"mediaPath", "https://m"},
        {"link", "https://u"}}},
  };
  for (const auto& each : cases) {
    each.call();
    const Json calls = Calls();
    // Calls empties the record each round, so a size of 1 means that this share made one call and
    // no other.
    ASSERT_EQ(calls.size(), 1u) << each.name;
    EXPECT_EQ(calls[0]["entry"], each.entry) << each.name;
    // The library gets the record as a text. Parsing it first makes the order of its outer keys
    // irrelevant.
    EXPECT_EQ(ParseJson(calls[0]["args"][0].get<std::string>()), each.info) << each.name;
    EXPECT_EQ(calls[0]["args"][1], "Kavo") << each.name;
  }
  EXPECT_THAT(GameLines(), Contains("ShareText"));
  EXPECT_THAT(GameLines(), Contains("ShareMini"));

  Fire(211, R"({"methodNameID":211,"retCode":0})");
  Fire(213, R"({"methodNameID":214,"retCode":3})");
  Step(2);
  // The fired result has no "ret", yet the logged record shows it as 0.
  EXPECT_THAT(GameLines(), Contains(R"(Share : {"methodNameID":211,"retCode":0,"ret":0})"));
}

TEST_F(AccountTest, TheFacadeOpensPagesAndEveryCloseCallsTheLastCloseCallback) {
  int closedFirst = 0, closed = 0;
  FarmApplication::One()->WindowOpen(
      "https://a", [&] { ++closedFirst; }, 1, false, true, "", false);
  // Switches reach the library as numbers: false and true arrive as 0 and 1.
  EXPECT_EQ(Calls()[0]["args"], ParseJson(R"(["https://a",1,0,1,"",0])"));
  // Opens a second page while the first is still open, and its callback takes the place of the
  // first one.
  KavoFarmPelkManager::One()->WebViewManager()->OpenUrl(
      "https://b", [&] { ++closed; }, 3, true, false, "{}", true);
  EXPECT_EQ(Calls()[0]["args"], ParseJson(R"(["https://b",3,1,0,"{}",1])"));

  // Result 412 is not a close, so neither the callback nor the log line may follow.
  Fire(412, R"({"methodNameID":412})");
  Step(1);
  EXPECT_EQ(closed, 0);
  EXPECT_THAT(GameLines(), Not(Contains("关闭了 Webview")));
  // Two closes come in before the frames run, and both must count: the callback stays bound after
  // its first use. The first page's callback hears neither of them.
  Fire(411, R"({"methodNameID":411})");
  Fire(411, R"({"methodNameID":411})");
  Step(2);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(closedFirst, 0);
  EXPECT_THAT(GameLines(), Contains("关闭了 Webview"));
}

TEST_F(AccountTest, ConsentSwitchesOnSensitiveInformationWithTheModelOnlyOnAndroid) {
  // Puts the recording library in place of the reporting one, so that the switch for device
  // information can be read back as a call.
  NativeLibraries::Substitute("Quantora", Files::InstallFolder() + "/lib/librecording-quantora.so");
  const auto reportCalls = [] {
    return ParseJson(NativeLibraries::TakeText(NATIVE_CALL("Quantora", recording_take_calls)()));
  };
  // Throws away whatever was recorded earlier, so the comparison further down sees this test's
  // calls only.
  reportCalls();
  const Ref<KavoFarmPelkManager> manager = KavoFarmPelkManager::One();
  // Nothing answers GetModel yet, so the model is an empty text and the log line ends after its
  // label.
  EXPECT_EQ(manager->GetDeviceModel(), "") << "no main activity";
  EXPECT_THAT(GameLines(), Contains("deviceModel "));

  Engine::AndroidBridge::RegisterMethod(KavoFarmPelkManager::MainActivityClass, "GetModel",
                                        [](const Json&) { return Json("Farmphone 3"); });
  manager->SetCouldCollectSensitiveInfo();
  Json calls = Calls();
  ASSERT_EQ(calls.size(), 2u) << calls.dump();
  EXPECT_EQ(calls[0]["entry"], "setCouldCollectSensitiveInfoAdapter");
  EXPECT_EQ(calls[1]["entry"], "setSensitiveInfoAdapter");
  EXPECT_EQ(calls[1]["args"], ParseJson(R"(["{\"Model\":\"Farmphone 3\"}"])"));
  EXPECT_THAT(GameLines(), Contains("deviceModel Farmphone 3"));
  // The same consent also switches on device information in the reporting library, and does so
  // exactly once.
  EXPECT_EQ(reportCalls(), ParseJson(R"([{"entry":"rqm_enable_device_info","args":[1]}])"));

  // Registering the name again replaces the earlier answer. An error thrown by the bridge must not
  // leave GetDeviceModel, which gives an empty text instead.
  Engine::AndroidBridge::RegisterMethod(KavoFarmPelkManager::MainActivityClass, "GetModel",
                                        [](const Json&) -> Json { throw Error("no activity"); });
  EXPECT_EQ(manager->GetDeviceModel(), "");

  // Off Android the consent itself is still passed on, but no model follows it, hence a single
  // entry where there were two.
  Build::Override(13, Build::Kind::Release);
  manager->SetCouldCollectSensitiveInfo();
  EXPECT_THAT(Entries(), ElementsAre("setCouldCollectSensitiveInfoAdapter"));
  // The bridge is shared by the whole process; left registered, the throwing method would still be
  // there for later tests.
  Engine::AndroidBridge::Unregister(KavoFarmPelkManager::MainActivityClass);
}

}  // namespace
