#include <gmock/gmock.h>

#include <functional>

#include "core/lua/lua_env.h"

#include "sdk/account/pelk_crash.h"
#include "sdk/account/pelk_fixture.h"
#include "sdk/account/pelk_login.h"
#include "sdk/account/pelk_services.h"
#include "sdk/account/pelk_social.h"

namespace Nimbra::Pelk {
namespace {

struct Case {
  const char* name;
  std::function<void()> call;
  const char* entry;
  const char* args;  // JSON
  const char* log;   // the binding's line, or null for none
};

Ref<PelkFriendReqInfo> TextShare() {
  auto info = New<PelkFriendReqInfo>();
  info->Type = 10000;
  info->Desc = "hello";
  return info;
}

TEST_F(PelkTest, EachOperationLogsItsLineAndPassesItsArgumentsUnchanged) {
  const Case cases[] = {
      {"Logout", [] { PelkLogin::Logout("Kavo", "", false); }, "logoutAdapter", R"(["Kavo","",0])",
       "Logout channel=Kavo subChannel= channelOnly=False"},
      {"Login with absent texts", [] { PelkLogin::Login("Kavo", std::nullopt, "", "{}"); },
       "loginAdapter", R"(["Kavo",null,"","{}"])",
       "login channel= Kavo permissions= subChannel= extraJson={}"},
      {"confirm code masked", [] { PelkLogin::LoginWithConfirmCode(3, "123456", "{}"); },
       "loginWithConfirmcodeAdapter", R"([3,"123456","{}"])",
       "LoginWithConfirmCode confirmcode= ****** actionType3 extraJson{}"},
      {"SwitchUser", [] { PelkLogin::SwitchUser(true); }, "switchUserAdapter", "[1]",
       "SwitchUser useLaunchUser=True"},
      {"account logs the channel only",
       [] { PelkAccount::VerifyPassword("Kavo", "me@farm", "secret", 1, "en", "86", "{}"); },
       "verifyPasswordAdapter", R"(["Kavo","me@farm","secret",1,"en","86","{}"])",
       "VerifyPassword channel= Kavo"},
      {"Share", [] { PelkFriend::Share(TextShare(), "Kavo"); }, "shareAdapter",
       R"(["{\"type\":10000,\"desc\":\"hello\"}","Kavo"])",
       R"(Share infoJson={"type":10000,"desc":"hello"} channel=Kavo)"},
      {"QueryFriends", [] { PelkFriend::QueryFriends(1, 20, true, "Kavo", "", ""); },
       "queryFriendsAdapter", R"([1,20,1,"Kavo","",""])",
       "QueryFriends page=1 count=20 isInGame=True channel=Kavo subChannel= extraJson="},
      {"UnlockAchievement", [] { PelkGame::UnlockAchievement("gold", 2.5, "Kavo", ""); },
       "unlockAchievementAdapter", R"(["gold",2.5,"Kavo",""])",
       "UnlockAchievement board=gold score=2.5 channel=Kavo extraJson="},
      {"OpenUrl named screen type",
       [] { PelkWebView::OpenUrl("https://farm.localhost/", 2, true, false, "{}", true); },
       "openUrlAdapter", R"(["https://farm.localhost/",2,1,0,"{}",1])",
       "OpenUrl url=https://farm.localhost/ screenType=Portrait isFullScreen=True "
       "isUseURLEcode=False extraJson={} isBrowser=True"},
      {"OpenUrl unnamed screen type",
       [] { PelkWebView::OpenUrl("https://farm.localhost/", 7, false, false, "", false); },
       "openUrlAdapter", R"(["https://farm.localhost/",7,0,0,"",0])",
       "OpenUrl url=https://farm.localhost/ screenType=7 isFullScreen=False "
       "isUseURLEcode=False extraJson= isBrowser=False"},
      {"UpdateConfig with an empty map", [] { PelkTools::UpdateConfig({}); }, "updateConfigAdapter",
       R"(["{}"])", "UpdateConfig config = {}"},
      {"ReportEvent", [] { PelkReport::ReportEvent("harvest", {{"crop", "corn"}}, "Rqm", true); },
       "reportEventAdapter", R"(["harvest","{\"crop\":\"corn\"}","Rqm",1])",
       R"(ReportEvent eventName=harvest paramsJson={"crop":"corn"} spChannels=Rqm isRealTime=True)"},
      {"ReportException has no line",
       [] { PelkCrash::ReportException(2, "Boom", "failed", "at x", {{"k", "v"}}); },
       "reportExceptionAdapter", R"([2,"Boom","failed","at x","{\"k\":\"v\"}"])", nullptr},
      {"SetCouldCollectSensitiveInfo", [] { PelkSensitive::SetCouldCollectSensitiveInfo(true); },
       "setCouldCollectSensitiveInfoAdapter", "[1]", "Set could collect sensitive info = True"},
  };
  for (const Case& each : cases) {
    each.call();
    const Json calls = Calls();
    ASSERT_EQ(calls.size(), 1u) << each.name << ": " << calls.dump();
    EXPECT_EQ(calls[0]["entry"], each.entry) << each.name;
    EXPECT_EQ(calls[0]["args"], ParseJson(each.args)) << each.name;
    if (each.log) {
      EXPECT_EQ(PelkLines().back(), each.log) << each.name;
    }
  }
}

TEST_F(PelkTest, AnswersComeBackAsTheLibraryGaveThem) {
  SetAnswers("", 0);
  EXPECT_EQ(PelkLogin::GetLoginRet(), nullptr);
  EXPECT_EQ(PelkLines().back(), "GetLoginRet retJson= ");
  EXPECT_FALSE(PelkTools::IsAppInstalled("Kavo", ""));
  EXPECT_EQ(PelkExtend::Invoke("PelkFirebase", "getInstanceIDAsync", "{}"), "");

  SetAnswers(R"({"retCode":0,"openid":"o1","token":"t1"})", 2);
  const Ref<PelkLoginRet> login = PelkLogin::GetLoginRet();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->OpenId, "o1");
  EXPECT_TRUE(PelkTools::IsAppInstalled("Kavo", ""));
  EXPECT_EQ(PelkNotice::LoadNoticeData("main", "en", 1, "", ""),
            R"({"retCode":0,"openid":"o1","token":"t1"})");
  // The token of the answer never reaches the log.
  for (const std::string& line : PelkLines())
    EXPECT_THAT(line, testing::Not(testing::HasSubstr("t1")));

  SetAnswers("not json", 0);
  EXPECT_EQ(PelkLogin::GetLoginRet(), nullptr);
  EXPECT_TRUE(LoggedStart("GetLoginRet with unknown error = \njson cannot be null",
                          Engine::LogType::Error));
}

TEST_F(PelkTest, AnAbsentRequestRecordFailsBeforeTheCall) {
  PelkPush::AddLocalNotification("Kavo", nullptr);
  PelkFriend::Share(nullptr, "Kavo");
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(LoggedStart("AddLocalNotification with unknown error = \n", Engine::LogType::Error));
  EXPECT_TRUE(LoggedStart("Share with unknown error = \n", Engine::LogType::Error));
}

TEST_F(PelkTest, ScriptsReachEveryModule) {
  const Ref<Embla::LuaEnv> env = New<Embla::LuaEnv>();
  env->DoString(R"(
    local P = CS.Nimbra.Pelk
    P.PelkLogin.AutoLogin()
    P.PelkAccount.GetRegisterStatus("Kavo", "a", 1, "en", "86", "")
    local info = P.PelkFriendReqInfo()
    info.Type = 10000
    P.PelkFriend.Share(info, P.PelkChannel.Kavo)
    P.PelkGroup.GetGroupList()
    P.PelkLBS.GetNearby()
    P.PelkGame.SetScore("board", 3, "Kavo", "")
    P.PelkNotice.LoadNoticeData("main", "en", 1, "", "")
    P.PelkPush.SetTag("Kavo", "farmer")
    P.PelkWebView.Close()
    P.PelkTools.SetRegion("cn", "gd", "sz")
    P.PelkReport.EnablePluginReport("Rqm", false)
    P.PelkSensitive.SetSensitiveInfo("{}")
    P.PelkExtend.Invoke("Kavo", "m", "{}")
    P.PelkCrash.SetUserId("u1")
    notSupported = P.PelkError.NOT_SUPPORT
    login = P.PelkMethodNameID.PELK_LOGIN_LOGIN
  )");
  std::vector<std::string> entries;
  for (const Json& call : Calls()) entries.push_back(call["entry"]);
  EXPECT_THAT(entries, testing::ElementsAre(
                           "autoLoginAdapter", "getRegisterStatusAdapter", "shareAdapter",
                           "getGroupListAdapter", "getNearbyAdapter", "setScoreAdapter",
                           "loadNoticeDataAdapter", "setTagAdapter", "closeAdapter",
                           "setRegionAdapter", "enablePluginReportAdapter",
                           "setSensitiveInfoAdapter", "extendInvokeAdapter", "setUserIdAdapter"));
  EXPECT_EQ(env->Global()->Get<int>("notSupported"), 7);
  EXPECT_EQ(env->Global()->Get<int>("login"), 112);
}

TEST(PelkMissingLibrary, EachOperationFailsAloneWithItsOwnPrefix) {
  NativeLibraries::Substitute("PelkMotraAdapter", "/nonexistent/libPelkMotraAdapter.so");
  std::vector<std::string> errors;
  const Callback<void(Engine::LogType, const std::string&)> listener =
      [&](Engine::LogType type, const std::string& line) {
        if (type == Engine::LogType::Error) errors.push_back(line);
      };
  Engine::Log::Received.Add(listener);
  PelkLogin::ResetGuest();
  PelkLogin::LoginUI("{}");
  PelkLogin::ChannelPermissionAuth("Kavo", "", "", "");
  PelkWebView::Close();
  PelkTools::ShowRatingAlert();
  EXPECT_FALSE(PelkLogin::SwitchUser(true));
  EXPECT_EQ(PelkTools::GetConfigChannel(), "");
  Engine::Log::Received.Remove(listener);
  const char* prefixes[] = {"ResetGuest",      "LoginUI",    "ChannelPermissionAuth", "Close",
                            "ShowRatingAlert", "SwitchUser", "GetConfigChannel"};
  ASSERT_EQ(errors.size(), std::size(prefixes));
  for (size_t i = 0; i < errors.size(); ++i) {
    EXPECT_TRUE(
        errors[i].starts_with(std::string("Pelk : ") + prefixes[i] + " with unknown error = \n"))
        << errors[i];
  }
}

}  // namespace
}  // namespace Nimbra::Pelk
