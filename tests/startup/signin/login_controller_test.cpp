/*
 * Drives the sign-in component through faked platform results and a development server that checks
 * the account. A test calls CheckLogin, fires a result, then runs frames until a callback count or
 * a page shows the outcome. Success is reported after the server's check and the friend and
 * ranking answers; failure brings back the login group. Lua hooks keep the surrounding start
 * screen quiet and collect its alerts, so they have to be installed before that component is
 * added.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <functional>

#include "core/facade/consts.h"
#include "core/facade/farm_application.h"
#include "core/lua/lua_env.h"
#include "core/net/cookie_manager.h"
#include "startup/login/login_loading_controller.h"
#include "startup/signin/login_controller.h"
#include "startup/signin/signin_fixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* kGroup = "/UI/Canvas/GameCanvas/LoginLoadingView/UICanvas/LoginGroup";
constexpr const char* kPanel = "/UI/Canvas/GameCanvas/LoginPolicyView/PopBG/";
// Message and button label joined by "|", the form in which the Lua hook records an alert.
constexpr const char* kSorry = "抱歉，刚刚网络开小差了，请点击Kavo登录按钮重试|确定";

// The start screen with its sign-in component; its own start-up chain is held back, and its
// alerts are recorded in the Lua global "alerts".
class LoginControllerTest : public SigninTest {
 protected:
  // The order matters: the base fixture first, then the Lua hooks, then the screen with its
  // components. Were the components added before the hooks, the start screen's own OnCreate could
  // run.
  void SetUp() override {
    SigninTest::SetUp();
    lua_ = New<Embla::LuaEnv>();
    // The replaced OnCreate and OnDestroy do nothing. ShowErrorMessage notes its text and button
    // but does not call cb, so no alert is ever confirmed in these tests.
    lua_->DoString(R"(
      alerts = {}
      embla.hotfix(CS.LoginLoadingController, "OnCreate", function(self) end)
      embla.hotfix(CS.LoginLoadingController, "OnDestroy", function(self) end)
      embla.hotfix(CS.LoginLoadingController, "ShowErrorMessage", function(self, msg, btn, cb)
        alerts[#alerts + 1] = msg .. "|" .. btn
      end)
    )");
    const Ref<Engine::SceneObject> screen =
        Engine::Resources::Load<Engine::Template>("StartGame/Prefab/LoginLoadingView")
            ->Instantiate(FarmApplication::One()->GameCanvas()->Owner().Get());
    controller_ = screen->AddComponent<LoginController>();
    screen->AddComponent<LoginLoadingController>();
    // The failure callback looks at the login group at the very moment it is called; a check made
    // after the frame could not tell which of the two came first.
    controller_->BindCallback([this] { ++succeeded_; },
                              [this] {
                                ++failed_;
                                groupShownAtFailure_ = Find(kGroup) != nullptr;
                              });
    Step();
    // Discards the platform calls of the start-up, so the tests begin with an empty record.
    Calls();
  }

  void TearDown() override {
    // The Lua environment is let go before the base fixture takes the rest down.
    lua_ = nullptr;
    SigninTest::TearDown();
  }

  // Reads the whole table anew. Nothing empties it during a test, so its size is the number of
  // alerts so far.
  std::vector<std::string> Alerts() {
    return lua_->Global()->Get<std::vector<std::string>>("alerts");
  }

  /// Runs frames until `done` holds, in real time, since the server answers on its own.
  void StepUntil(const std::function<bool()>& done, const char* what) {
    // A steady clock does not jump when the system time is changed. After ten seconds the wait
    // fails with the given description instead of hanging the test run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "waited in vain for " << what;
      Step();
    }
  }

  /// A sign-in that the development server issued: {openid, token}.
  std::pair<std::string, std::string> ServerSignIn() const {
    const auto answer = server_.Fetch(server_.Url("web") + "/pelk/login",
                                      {.method = "POST", .body = R"({"channel":"Kavo"})"});
    const Json issued = ParseJson(answer.body);
    return {issued["openid"], issued["token"]};
  }

  // Plays a successful platform result. The number is used both for the event and inside its JSON,
  // so the two agree; retCode 0 marks success, whereas the refused sign-ins below carry 1001.
  void SignedIn(const std::string& openid, const std::string& token, int methodId = 112) {
    Fire(methodId,
         WriteJson(Json{
             {"methodNameID", methodId}, {"retCode", 0}, {"openid", openid}, {"token", token}}));
  }

  Ref<Embla::LuaEnv> lua_;
  Ref<LoginController> controller_;
  int succeeded_ = 0;
  int failed_ = 0;
  // Starts as true so that the test for false passes only if the failure callback ran and found
  // the group hidden.
  bool groupShownAtFailure_ = true;
};

TEST_F(LoginControllerTest, AFailedAutomaticSignInShowsTheLoginGroupAfterTheFailureCallback) {
  EXPECT_FALSE(Find(kGroup)) << "the login group starts hidden";
  controller_->CheckLogin();
  // Checking the sign-in asks the platform for an automatic one and nothing else.
  EXPECT_THAT(Entries(), ElementsAre("autoLoginAdapter"));
  Fire(111, R"({"methodNameID":111,"retCode":1001})");
  Step();
  EXPECT_EQ(failed_, 1);
  EXPECT_FALSE(groupShownAtFailure_) << "the start screen hears first";
  EXPECT_TRUE(Find(kGroup));
  EXPECT_THAT(GameLines(), Contains("登录错误码 : 1001"));
  EXPECT_THAT(Alerts(), IsEmpty()) << "a refused sign-in shows no alert";
  EXPECT_EQ(succeeded_, 0);

  // The link on the start screen opens the same page with the same arguments as those in the
  // consent panel.
  Click(std::string(kGroup) + "/Policy/btnChildPolicy");
  const Json calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["args"], Json::array({Consts::get_ChildPolicyUrl(), 1, 0, 1, "", 0}));
}

// The refused automatic sign-in comes first because it is what makes the login group, and with it
// the button, visible.
TEST_F(LoginControllerTest, TheButtonAsksForThePrivacyConsentOnceAndThenSignsIn) {
  controller_->CheckLogin();
  Fire(111, R"({"methodNameID":111,"retCode":1001})");
  Step();
  Calls();
  Click(std::string(kGroup) + "/LoginBtn");
  // The panel needs some frames to appear. The check after it shows that the platform's sign-in
  // waits for the answer.
  StepUntil([] { return Find(std::string(kPanel) + "PolicyView") != nullptr; }, "the consent");
  EXPECT_THAT(Entries(), Not(Contains("loginAdapter")));

  Click(std::string(kPanel) + "PolicyView/AgreeBtn");
  EXPECT_EQ(Stored("PolicyLimit"), "1");
  const std::vector<std::string> entries = Entries();
  EXPECT_THAT(entries, Contains("setCouldCollectSensitiveInfoAdapter"));
  // The last entry is compared, so signing in must follow the call that passes on the consent.
  EXPECT_EQ(entries.back(), "loginAdapter") << "agreeing goes on to sign in";
  EXPECT_FALSE(Find("/UI/Canvas/GameCanvas/LoginPolicyView"));

  // Any saved answer counts as consent given.
  PersistentAssetsManager::One()->SetAppData("PolicyLimit", "0");
  // The saved "0" is not empty and so is enough to skip the panel. The three frames give a panel
  // that was opened by mistake time to appear before its absence is checked.
  Click(std::string(kGroup) + "/LoginBtn");
  EXPECT_EQ(Entries().back(), "loginAdapter");
  Step(3);
  EXPECT_FALSE(Find("/UI/Canvas/GameCanvas/LoginPolicyView"));
}

TEST_F(LoginControllerTest, ACheckedSignInIsKeptAndTheFriendAndRankingAnswersAreAskedOnce) {
  // The pair comes from the server itself, so the account check can pass without any fault or
  // prepared answer.
  const auto [openid, token] = ServerSignIn();
  controller_->CheckLogin();
  SignedIn(openid, token, 111);
  StepUntil([] { return Find(std::string(kPanel) + "FriendListLimitView") != nullptr; },
            "the friend-list consent");
  const Ref<CookieManager> cookies = CookieManager::One();
  // The identity is kept twice, as cookies and as stored values, and both have to match what the
  // platform delivered.
  EXPECT_EQ(cookies->GetCookie("openid"), openid);
  EXPECT_EQ(cookies->GetCookie("token"), token);
  EXPECT_EQ(Stored("openid"), openid);
  EXPECT_EQ(Stored("access_token"), token);
  EXPECT_THAT(Files::ReadText(PersistentAssetsManager::One()->get_PersistentDataConfigPath()),
              Not(HasSubstr(token)))
      << "the token stays out of the settings file";
  // The uin is chosen by the server, so the test asks that it is not empty and equal in both
  // places instead of naming a value.
  EXPECT_FALSE(Stored("uin").empty());
  EXPECT_EQ(cookies->GetCookie("uin"), Stored("uin"));
  const Json calls = Calls();
  EXPECT_EQ(calls.back()["entry"], "setUserIdAdapter");
  EXPECT_EQ(calls.back()["args"], Json::array({openid}));
  // The check has passed, but success is held back until both pages are answered.
  EXPECT_EQ(succeeded_, 0);

  Click(std::string(kPanel) + "FriendListLimitView/AgreeBtn");
  // Declining the ranking list still leads to success: an answer is needed, not agreement.
  Click(std::string(kPanel) + "RankListLimitView/DisagreeBtn");
  EXPECT_EQ(succeeded_, 1);
  EXPECT_EQ(Stored("PolicyLimit"), "1");
  EXPECT_FALSE(Find(kGroup));

  // Answered once, never asked again.
  SignedIn(openid, token, 113);
  StepUntil([this] { return succeeded_ == 2; }, "the second check");
  EXPECT_FALSE(Find("/UI/Canvas/GameCanvas/LoginPolicyView"));
  EXPECT_EQ(failed_, 0);
  for (const std::string& line : Lines(Engine::LogType::Info)) {
    EXPECT_THAT(line, Not(HasSubstr(token)));
  }
}

TEST_F(LoginControllerTest, OneMissingAnswerAsksBothPagesAgain) {
  // Only one of the two answers is present, and the sequence still begins with the friend-list
  // page instead of the missing ranking one.
  PersistentAssetsManager::One()->SetAppData("friendLimit", "1");
  controller_->ShowFriendAndRankLimitView([this] { ++succeeded_; });
  StepUntil([] { return Find(std::string(kPanel) + "FriendListLimitView") != nullptr; },
            "the friend-list page");
  EXPECT_EQ(succeeded_, 0);
}

TEST_F(LoginControllerTest, ARefusedOrFailedCheckReturnsToTheLoginGroupWithTheAlert) {
  const auto [openid, token] = ServerSignIn();
  // The first case has no fault: the server itself refuses the altered token. The others use the
  // right token and spoil the reply: a uin of "0" despite ecode 0, two bodies that are not a JSON
  // object, an error status and a broken connection.
  const struct {
    const char* name;
    std::string token;
    Json fault;  // null for none
  } cases[] = {
      {"a wrong token", "not-" + token, nullptr},
      {"uin 0", token, {{"mode", "answer"}, {"status", 200}, {"body", R"({"ecode":0,"uin":"0"})"}}},
      {"not an object", token, {{"mode", "answer"}, {"status", 200}, {"body", "[0]"}}},
      {"not JSON", token, {{"mode", "answer"}, {"status", 200}, {"body", "<html>"}}},
      {"a failed status", token, {{"mode", "fail"}, {"status", 502}}},
      {"a dropped connection", token, {{"mode", "drop"}}},
  };
  controller_->CheckLogin();
  for (const auto& each : cases) {
    if (!each.fault.is_null()) {
      // The table is const, so the fault is copied before the path and count shared by all cases
      // are filled in.
      Json fault = each.fault;
      fault["path"] = "/cgi-bin/cgi_ios_checklogin";
      // The client may try a dropped connection once more.
      fault["count"] = 0;
      server_.AddFault(fault);
    }
    // failed_ grows over the cases, so the wait is for an increase and not for a fixed number.
    const int before = failed_;
    SignedIn(openid, each.token);
    StepUntil([&] { return failed_ > before; }, each.name);
    EXPECT_TRUE(Find(kGroup)) << each.name;
    EXPECT_EQ(Alerts().back(), kSorry) << each.name;
    // One alert for each failure: after the third case both numbers are 3.
    EXPECT_EQ(Alerts().size(), static_cast<size_t>(failed_)) << each.name;
    // A failed check keeps the openid from the platform but leaves the uin empty, so the account
    // does not count as checked.
    EXPECT_EQ(Stored("openid"), openid) << each.name << ": the sign-in stays";
    EXPECT_EQ(Stored("uin"), "") << each.name;
    // A count of 0 does not use the fault up, so it must be removed before the next case adds its
    // own.
    server_.ClearFaults();
  }
  EXPECT_EQ(succeeded_, 0);
  EXPECT_FALSE(Find("/UI/Canvas/GameCanvas/LoginPolicyView"));
}

// A missing uin is accepted, unlike the uin "0" refused above, and so is an ecode sent as the
// string "0".
TEST_F(LoginControllerTest, AnAcceptedCheckWithoutAUinSavesAnEmptyOne) {
  PersistentAssetsManager::One()->SetAppData("friendLimit", "1");
  PersistentAssetsManager::One()->SetAppData("rankLimit", "1");
  // Both places start with an old value, so finding them empty later proves that the check
  // overwrote them and did not just skip a missing uin.
  PersistentAssetsManager::One()->SetAppData("uin", "earlier");
  CookieManager::One()->SetCookie("uin", "earlier");
  const auto [openid, token] = ServerSignIn();
  server_.AddFault({{"path", "/cgi-bin/cgi_ios_checklogin"},
                    {"mode", "answer"},
                    {"status", 200},
                    {"body", R"({"ecode":"0"})"},
                    {"count", 0}});
  controller_->CheckLogin();
  SignedIn(openid, token);
  StepUntil([this] { return succeeded_ == 1; }, "the accepted check");
  EXPECT_EQ(failed_, 0);
  EXPECT_TRUE(Alerts().empty());
  EXPECT_EQ(Stored("uin"), "");
  EXPECT_EQ(CookieManager::One()->GetCookie("uin"), "");
}

TEST_F(LoginControllerTest, ASecondResultWhileTheCheckIsPendingStartsASecondCheck) {
  // Stored refusals count as answers, so no consent page holds up the two successes this test
  // waits for.
  PersistentAssetsManager::One()->SetAppData("friendLimit", "0");
  PersistentAssetsManager::One()->SetAppData("rankLimit", "0");
  const auto [openid, token] = ServerSignIn();
  // With a count of 1 the first check stalls while the second is answered, so the later request
  // finishes first.
  server_.AddFault({{"path", "/cgi-bin/cgi_ios_checklogin"}, {"mode", "stall"}, {"count", 1}});
  controller_->CheckLogin();
  SignedIn(openid, token, 112);
  // These frames let the first check go out before the second result arrives, so that the stall
  // falls on the first.
  Step(5);
  SignedIn(openid, token, 113);
  StepUntil([this] { return succeeded_ == 1; }, "the second check");
  server_.ClearFaults();
  // The overtaken check still reports its own success, which makes two callbacks for two results.
  StepUntil([this] { return succeeded_ == 2; }, "the stalled check");
  int checks = 0;
  for (const Json& request : server_.Requests()) {
    // The record also holds requests of other kinds, such as the one that issued the sign-in;
    // those are skipped by searching the request's text for the check's name.
    if (request.dump().find("cgi_ios_checklogin") == std::string::npos) continue;
    ++checks;
    // The account check belongs to the game's web host, like the version query.
    EXPECT_EQ(request["host"], "web");
  }
  EXPECT_EQ(checks, 2);
}

}  // namespace
