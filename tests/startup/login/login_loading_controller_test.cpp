#include <gmock/gmock.h>

#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "core/build/build_kind.h"
#include "core/timers/lua_invoke_manager.h"
#include "start_screen_fixture.h"
#include "support/build_variant.h"

namespace {

constexpr const char* kLine = "/UI/Canvas/GameCanvas/LoginLoadingView/UICanvas/LogT";

// The chain's own download fails against the closed port, so each test starts with the retry
// alert up, as a player would see it with no network.
class LoginLoadingControllerTest : public StartScreenTest {
 protected:
  void SetUp() override {
    StartScreenTest::SetUp();
    Place();
    ASSERT_TRUE(Until([&] { return Find(std::string(kCommon) + "/PopBG/ConfirmBtn"); }));
  }
};

TEST_F(LoginLoadingControllerTest, AFailedDownloadShowsTheRetryAlertAndRetriesOnItsButton) {
  EXPECT_EQ(TextAt(std::string(kCommon) + "/PopBG/MessageT"), "配置文件下载失败！");
  EXPECT_EQ(TextAt(std::string(kCommon) + "/PopBG/ConfirmBtn/messageT"), "重试");
  EXPECT_EQ(TextAt(kLine), "");
  EXPECT_FALSE(screen_->isLoad);
  EXPECT_TRUE(screen_->isCommonAlertShowing);
  EXPECT_TRUE(view_->IsActiveSelf());

  const Ref<Engine::SceneObject> first = Find(kCommon);
  Click(std::string(kCommon) + "/PopBG/ConfirmBtn");
  // The download that the press starts fails at once, so its new alert may already be up.
  EXPECT_FALSE(first) << "the alert closed";
  EXPECT_TRUE(Until([&] {
    const Ref<Engine::SceneObject> now = Find(kCommon);
    return now && now != first;
  })) << "the press downloaded again, and failed again";
  EXPECT_TRUE(screen_->isCommonAlertShowing);
}

TEST_F(LoginLoadingControllerTest, OneAlertOfEachKindAtATimeAndADroppedOneStillClearsTheLine) {
  int confirmed = 0;
  int cancelled = 0;
  screen_->ShowMessage("正在加载");
  // Without an action the alert only informs, so it is dropped while another is up.
  screen_->ShowErrorMessage("第二个", "好", nullptr);
  EXPECT_EQ(TextAt(kLine), "") << "the line is cleared even though the alert is dropped";
  screen_->ShowUpdateAlertView(
      "发现新版本", "更新", [&] { ++confirmed; }, "取消", [&] { ++cancelled; });
  screen_->ShowUpdateAlertView("另一个", "是", [&] { ++confirmed; }, "否", [&] { ++cancelled; });
  Step(3);
  EXPECT_EQ(Count("LoginCommonAlertView"), 1);
  EXPECT_EQ(Count("LoginUpdateAlertView"), 1) << "both kinds are up together";
  EXPECT_EQ(TextAt(std::string(kUpdate) + "/PopBG/MessageT"), "发现新版本");
  EXPECT_EQ(TextAt(std::string(kUpdate) + "/PopBG/CancelBtn/messageT"), "取消");

  Click(std::string(kUpdate) + "/PopBG/CancelBtn");
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(confirmed, 0);
  EXPECT_FALSE(screen_->isUpdateAlertShowing);
  EXPECT_FALSE(Find(kUpdate));
  // The next request of the kind shows again.
  screen_->ShowUpdateAlertView("再来", "更新", [&] { ++confirmed; }, "取消", nullptr);
  Step(3);
  Click(std::string(kUpdate) + "/PopBG/ConfirmBtn");
  EXPECT_EQ(confirmed, 1);

  // A waiting alert would come up as soon as the retry alert closes; a dropped one never does,
  // and the next to come is the retried download's failure.
  EXPECT_EQ(TextAt(std::string(kCommon) + "/PopBG/MessageT"), "配置文件下载失败！");
  const Ref<Engine::SceneObject> first = Find(kCommon);
  Click(std::string(kCommon) + "/PopBG/ConfirmBtn");
  ASSERT_TRUE(Until([&] {
    const Ref<Engine::SceneObject> now = Find(kCommon);
    return now && now != first && Find(std::string(kCommon) + "/PopBG/MessageT");
  }));
  EXPECT_EQ(TextAt(std::string(kCommon) + "/PopBG/MessageT"), "配置文件下载失败！");
  EXPECT_EQ(Count("LoginCommonAlertView"), 1);
}

// The watchdog's alert, which has no action, may come up before a download's failure alert: the
// failure's retry must still reach the player, or the start is stuck behind an alert that only
// informs.
TEST_F(LoginLoadingControllerTest, AnAlertWithAnActionWaitsForTheOneUpAndOneWithoutIsDropped) {
  int waited = 0;
  screen_->ShowErrorMessage("第二个", "好", [&] { ++waited; });
  screen_->ShowCommonAlertView("只是告知", "确定", nullptr);
  Step(3);
  EXPECT_EQ(Count("LoginCommonAlertView"), 1);

  // The press downloads again; that download fails at once, clears the line and takes its
  // overlay away, and its retry waits in turn.
  Click(std::string(kCommon) + "/PopBG/ConfirmBtn");
  ASSERT_TRUE(Until([&] {
    return Find(std::string(kCommon) + "/PopBG/ConfirmBtn") &&
           TextAt(std::string(kCommon) + "/PopBG/MessageT") == "第二个" && TextAt(kLine).empty();
  })) << "the waiting alert comes up once the first has closed";
  EXPECT_EQ(TextAt(std::string(kCommon) + "/PopBG/ConfirmBtn/messageT"), "好");
  EXPECT_EQ(waited, 0);

  Click(std::string(kCommon) + "/PopBG/ConfirmBtn");
  EXPECT_EQ(waited, 1);
  // The failed download's retry comes next, and the alert without an action never comes.
  ASSERT_TRUE(Until([&] {
    return Find(std::string(kCommon) + "/PopBG/ConfirmBtn") &&
           TextAt(std::string(kCommon) + "/PopBG/MessageT") == "配置文件下载失败！";
  }));
  EXPECT_EQ(Count("LoginCommonAlertView"), 1);
}

TEST_F(LoginLoadingControllerTest, TheWatchdogsLateAlertIsDroppedButItsLineStays) {
  // The watchdog counts from the start of the chain; the retry alert is still up.
  Step(12 * 60);
  EXPECT_EQ(Count("LoginCommonAlertView"), 1);
  EXPECT_EQ(
      TextAt(kLine),
      "网络阻塞，自动重试中，您可以：1.等待30秒  2.切换网络  3. 关游戏重进 4.等待下次更新修复");
  EXPECT_FALSE(LuaInvokeManager::One()->HasInvoke("LoginLoadingController"));
  EXPECT_EQ(screen_->timeOut, 0);
}

TEST_F(LoginLoadingControllerTest, TheBarTakesFractionsAndAnEmptyWholeIsFull) {
  const struct {
    int current, all;
    float shown;
  } cases[] = {{3, 0, 1.0f}, {1, 4, 0.25f}, {7, 7, 1.0f}, {0, 7, 0.0f}};
  for (const auto& each : cases) {
    screen_->ChangeProgress(each.current, each.all);
    EXPECT_FLOAT_EQ(screen_->_ProgressBar->get_value(), each.shown)
        << each.current << "/" << each.all;
  }
  screen_->ChangeProgress(0.6f);
  EXPECT_FLOAT_EQ(screen_->_ProgressBar->get_value(), 0.6f);
}

TEST_F(LoginLoadingControllerTest, PicksTheLastNewerApplicationAndTheFirstExactResourceVersion) {
  const Ref<FarmApplication> app = FarmApplication::One();
  ASSERT_EQ(app->get_currentAppVersion(), "1.0.0.0");
  const struct {
    int platform;
    const char* list;
    const char* app;
    const char* assets;
  } cases[] = {
      // The last newer entry, not the highest; no entry of this application.
      {14, R"([{"ProgramVersion": "1.2.0.0", "SourceVersion": "1.2.0.1"},
               {"ProgramVersion": "1.1.0.0", "SourceVersion": "1.1.0.1"}])",
       "1.1.0.0", "0.0.0.0"},
      // Nothing newer; the first entry whose text is this application's.
      {14, R"([{"ProgramVersion": "1.0.0.0", "SourceVersion": "1.0.0.7"},
               {"ProgramVersion": "1.0.0.0", "SourceVersion": "1.0.0.9"}])",
       "1.0.0.0", "1.0.0.7"},
      // "1.0.0" is older than "1.0.0.0" and not its text either.
      {14, R"([{"ProgramVersion": "1.0.0", "SourceVersion": "1.0.0.5"}])", "1.0.0.0", "0.0.0.0"},
      // Other platforms read the iOS list.
      {13, R"([{"ProgramVersion": "1.0.1.0", "SourceVersion": "1.0.1.1"}])", "1.0.1.0", "0.0.0.0"},
  };
  for (const auto& each : cases) {
    Build::Override(each.platform, Build::Kind::Release);
    const Json list = ParseJson(each.list);
    const Json other = ParseJson(R"([{"ProgramVersion": "9.0.0.0", "SourceVersion": "9.0.0.1"}])");
    const Json data = {{"MobileVersion",
                        {{"Android", each.platform == 14 ? list : other},
                         {"iOS", each.platform == 14 ? other : list}}}};
    screen_->GetLatestVersion(data);
    EXPECT_EQ(app->get_latestAppVersion(), each.app) << each.list;
    EXPECT_EQ(app->get_latestAssetsVersion(), each.assets) << each.list;
  }
  Build::Override(14, Build::Kind::Release);
  EXPECT_FALSE(app->CheckUpdateAssets());
}

TEST_F(LoginLoadingControllerTest, AConfigurationWithoutAUsableVersionListIsRefused) {
  for (
      const char* text :
      {R"({})", R"({"MobileVersion": {"iOS": []}})", R"({"MobileVersion": {"Android": {}}})",
       R"({"MobileVersion": {"Android": [{"ProgramVersion": "1.x"}]}})",
       R"({"MobileVersion": {"Android": [{"SourceVersion": "1.0.0.1"}]}})",
       R"({"MobileVersion": {"Android": [{"ProgramVersion": "1.0.0.0"}]}})",
       R"({"MobileVersion": {"Android": [{"ProgramVersion": "1.0.0.0", "SourceVersion": "x"}]}})"}) {
    EXPECT_THROW(screen_->GetLatestVersion(ParseJson(text)), FormatError) << text;
  }
}

// Only what the selection reads must be a version: an older application's entry without its
// resource version, or a later entry of this application, does not stop the start.
TEST_F(LoginLoadingControllerTest, EntriesThatTheSelectionDoesNotReadNeedNoResourceVersion) {
  const Ref<FarmApplication> app = FarmApplication::One();
  screen_->GetLatestVersion(ParseJson(R"({"MobileVersion": {"Android": [
      {"ProgramVersion": "0.9.0.0"},
      {"ProgramVersion": "1.0.0.0", "SourceVersion": "1.0.0.3"},
      {"ProgramVersion": "1.0.0.0", "SourceVersion": ""},
      {"ProgramVersion": "1.1.0.0", "SourceVersion": "old"}]}})"));
  EXPECT_EQ(app->get_latestAppVersion(), "1.1.0.0");
  EXPECT_EQ(app->get_latestAssetsVersion(), "1.0.0.3");
}

TEST_F(LoginLoadingControllerTest, ThePictureCoversTheScreenAndKeepsItsTop) {
  const auto frame =
      Find("/UI/Canvas/GameCanvas/LoginLoadingView/BG")->GetTransform().As<Engine::UiRect>();
  const auto picture =
      Find("/UI/Canvas/GameCanvas/LoginLoadingView/BG/BG")->GetTransform().As<Engine::UiRect>();
  frame->set_anchorMin({0.5f, 0.5f});
  frame->set_anchorMax({0.5f, 0.5f});
  frame->set_sizeDelta({1600, 720});
  picture->set_sizeDelta({1280, 720});
  screen_->InitBG();
  EXPECT_EQ(picture->Size(), glm::vec2(1600, 900));
  EXPECT_EQ(picture->LocalPosition(), glm::vec3(0, -90, 0));
}

TEST_F(LoginLoadingControllerTest, LeavesTheRegistryAndIgnoresLateTemplatesOnceDestroyed) {
  EXPECT_EQ(ModuleManager::One()->getModule<LoginLoadingController>(), screen_);
  int called = 0;
  screen_->ShowUpdateAlertView("迟到", "更新", [&] { ++called; }, "取消", [&] { ++called; });
  view_->Destroy();
  Step(3);
  EXPECT_FALSE(ModuleManager::One()->moduleDic.contains("LoginLoadingController"));
  EXPECT_FALSE(LuaInvokeManager::One()->HasInvoke("LoginLoadingController"))
      << "the watchdog went with the screen, so that a new screen can start its own";
  EXPECT_EQ(Count("LoginUpdateAlertView"), 0) << "a template that arrives late makes no alert";
  EXPECT_EQ(called, 0);
}

}  // namespace
