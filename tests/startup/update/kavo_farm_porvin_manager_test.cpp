/*
 * Drives the update manager through the first extraction, the resource update, the repair and the
 * application update against a local server, and checks the alerts, the files and the stored
 * versions. A flow test starts a request, runs frames until the fixture has recorded an end or an
 * alert, and then presses one of the alert's recorded buttons to go on, retry or quit. Install
 * publishes and packages its own release and clears the end count, so it comes before the Publish
 * of a newer one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/facade/consts.h"
#include "core/facade/farm_application.h"
#include "core/lua/lua_env.h"
#include "engine/loop.h"
#include "startup/update/update_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Between them the two releases cover each kind of change: main.lua differs, addon_m.xml stays the
// same, gone.lua is dropped and more.lua is added.
const std::map<std::string, std::string> kOld = {
    {"lua/main.lua", "return 1"}, {"config/addon_m.xml", "<a/>"}, {"lua/gone.lua", "x"}};
const std::map<std::string, std::string> kNew = {
    {"lua/main.lua", "return 2"}, {"config/addon_m.xml", "<a/>"}, {"lua/more.lua", "y"}};

// Units step by 1024: 1536 / 1024 = 1.5 reads "1.50K". Below 1024 the count stays a whole number
// of bytes, so 1023 is "1023B".
TEST(KavoFarmPorvinManagerSizeTest, SizesTakeTheirUnitWithTwoDecimals) {
  EXPECT_EQ(KavoFarmPorvinManager::GetFileSize(0), "0B");
  EXPECT_EQ(KavoFarmPorvinManager::GetFileSize(1023), "1023B");
  EXPECT_EQ(KavoFarmPorvinManager::GetFileSize(1536), "1.50K");
  EXPECT_EQ(KavoFarmPorvinManager::GetFileSize(1u << 20), "1.00M");
  // The operand is 64 bits wide because 3 << 30 is 3221225472, more than a 32-bit int holds.
  EXPECT_EQ(KavoFarmPorvinManager::GetFileSize(3ull << 30), "3.00G");
  EXPECT_EQ(KavoFarmPorvinManager::GetFileSize(5ull << 40), "5.00T");
}

class KavoFarmPorvinManagerTest : public UpdateTest {};

TEST_F(KavoFarmPorvinManagerTest, AFreshInstallExtractsThePackagedReleaseWithNoNetwork) {
  Publish("1.0.0.1", kOld);
  Package();
  // This has to follow Package, which copies the file list out of the release folder. From here
  // on, only the packaged copy can supply the files.
  std::filesystem::remove_all(releaseFolder_);
  server_.AddFault({{"host", "*"}, {"mode", "drop"}, {"count", 0}});
  EXPECT_EQ(Stored("firstExtractVersion"), "");

  manager_->FirstExtractApp();
  ASSERT_TRUE(UntilEndOrAlert());
  ASSERT_TRUE(alerts_.empty()) << alerts_.front().msg;
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(manager_->isUpdating);
  EXPECT_EQ(Files::ReadText(Resources("lua/main.lua")), "return 1");
  EXPECT_EQ(Files::ReadText(Resources("config/addon_m.xml")), "<a/>");
  EXPECT_EQ(Stored("currentAssetsVersion"), "1.0.0.1");
  EXPECT_EQ(Stored("firstExtractVersion"), "1.0.0.0");
  EXPECT_EQ(Stored("currentAppVersion"), "1.0.0.0");
  // The end detaches the callbacks, so further frames must leave the count at one.
  Step(10);
  EXPECT_EQ(ends_, 1);
}

// How the resource update goes on each network, and what the player answers to the question
// about carrier data.
struct NetworkCase {
  Engine::NetworkReachability reachability;
  // Whether the question has to appear before the download.
  bool asked;
  // The button to press; it has no effect where `asked` is false.
  bool agree;
};

class ResourceUpdateTest : public UpdateTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(ResourceUpdateTest, DownloadsAfterTheAnswerAndStoresTheVersionAfterTheSwitch) {
  const NetworkCase c = GetParam();
  Install("1.0.0.1", kOld);
  Publish("1.0.0.2", kNew);
  Engine::Device::SetInternetReachability(c.reachability);

  manager_->UpdateSource();
  EXPECT_TRUE(manager_->isUpdating);
  ASSERT_TRUE(UntilEndOrAlert());
  if (c.asked) {
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_THAT(alerts_[0].msg, StartsWith("当前处于移动网络，继续下载将消耗流量（"));
    EXPECT_THAT(alerts_[0].msg, HasSubstr("B)"));
    EXPECT_EQ(alerts_[0].confirm, "更新");
    EXPECT_EQ(alerts_[0].cancel, "取消");
    EXPECT_EQ(ends_, 0);
    // The question stays open across frames; the request goes on only through one of its buttons.
    Step(5);
    (c.agree ? alerts_[0].onConfirm : alerts_[0].onCancel)();
    // A refusal quits the game and leaves both the stored version and the files at the old
    // release.
    if (!c.agree) {
      EXPECT_TRUE(Engine::Loop::QuitRequested());
      EXPECT_FALSE(manager_->isUpdating);
      EXPECT_EQ(Stored("currentAssetsVersion"), "1.0.0.1");
      EXPECT_EQ(Files::ReadText(Resources("lua/main.lua")), "return 1");
      return;
    }
    // The question is still in alerts_, so UntilEndOrAlert would return at once. Only a second
    // alert counts as a failure here; the retry tests below wait in the same way.
    ASSERT_TRUE(Until([&] { return ends_ > 0 || alerts_.size() > 1; }));
  }
  // The message is built only when the check fails, and then there is an alert for back() to read.
  ASSERT_EQ(alerts_.size(), c.asked ? 1u : 0u) << alerts_.back().msg;
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(Stored("currentAssetsVersion"), "1.0.0.2");
  EXPECT_EQ(Files::ReadText(Resources("lua/main.lua")), "return 2");
  EXPECT_EQ(Files::ReadText(Resources("lua/more.lua")), "y");
  // The update also deletes what the new release no longer lists.
  EXPECT_FALSE(Files::Exists(Resources("lua/gone.lua")));
  bool downloading = false;
  for (const auto& [text, fraction] : progress_) {
    EXPECT_GE(fraction, 0.0f);
    EXPECT_LE(fraction, 1.0f);
    // At least one text must have the form of a running download, which starts with the download
    // label and ends with a speed.
    if (text.starts_with("下载资源") && text.ends_with("/s")) downloading = true;
  }
  EXPECT_TRUE(downloading);
  Step(10);
  EXPECT_EQ(ends_, 1);
}

// The local network raises no question and needs one case; the carrier network needs one for each
// answer.
INSTANTIATE_TEST_SUITE_P(
    Networks, ResourceUpdateTest,
    ::testing::Values(
        NetworkCase{Engine::NetworkReachability::ReachableViaLocalAreaNetwork, false, true},
        NetworkCase{Engine::NetworkReachability::ReachableViaCarrierDataNetwork, true, true},
        NetworkCase{Engine::NetworkReachability::ReachableViaCarrierDataNetwork, true, false}));

TEST_F(KavoFarmPorvinManagerTest, AnUpToDateReleaseEndsWithoutAQuestion) {
  Install("1.0.0.1", kOld);
  Engine::Device::SetInternetReachability(
      Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  manager_->UpdateSource();
  ASSERT_TRUE(UntilEndOrAlert());
  EXPECT_TRUE(alerts_.empty());
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(Stored("currentAssetsVersion"), "1.0.0.1");
}

TEST_F(KavoFarmPorvinManagerTest, CheckAndRepairRestoresADamagedAndAMissingFile) {
  Install("1.0.0.1", kOld);
  // The damaged text is as long as the right one, eight bytes, so comparing sizes alone would not
  // find it.
  Files::WriteAtomically(Resources("lua/main.lua"), "return 9");
  std::filesystem::remove(Resources("config/addon_m.xml"));
  // The start screen lets go of the manager at the end of this step, inside the service's report.
  afterEnd_ = [this] { manager_->Dispose(); };

  manager_->SourceResume();
  ASSERT_TRUE(UntilEndOrAlert());
  ASSERT_TRUE(alerts_.empty()) << alerts_.front().msg;
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(Files::ReadText(Resources("lua/main.lua")), "return 1");
  EXPECT_EQ(Files::ReadText(Resources("config/addon_m.xml")), "<a/>");
  EXPECT_EQ(Stored("currentAssetsVersion"), "1.0.0.1");
  Step(5);
  // After Dispose, One() hands out another manager and the old reference tests false, which also
  // makes TearDown skip its StopUpdateService.
  EXPECT_NE(KavoFarmPorvinManager::One(), manager_);
  EXPECT_FALSE(manager_);
  bool checking = false;
  for (const auto& [text, fraction] : progress_) checking |= text == "正在检查资源完整性";
  EXPECT_TRUE(checking);
}

TEST_F(KavoFarmPorvinManagerTest, ARequestThatCannotStartAsksToRetryAndTheRetryStartsIt) {
  Install("1.0.0.1", kOld);
  Publish("1.0.0.2", kNew);
  // A build of no kind that the update hosts serve names no host, which the updater refuses.
  Build::Override(14, Build::Kind::Debug2);
  manager_->UpdateSource();
  EXPECT_FALSE(manager_->isUpdating);
  // The alert is there before any frame has run: the refusal is reported inside UpdateSource
  // itself, with the error number 0.
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0].msg, "更新失败,更新错误:0，是否重试？");
  EXPECT_EQ(alerts_[0].confirm, "重试");
  EXPECT_EQ(alerts_[0].cancel, "取消");

  // The kind has to be put back before the button is pressed, because the retry looks up the host
  // again.
  Build::Override(14, Build::Kind::Release);
  alerts_[0].onConfirm();
  EXPECT_TRUE(manager_->isUpdating);
  ASSERT_TRUE(Until([&] { return ends_ > 0 || alerts_.size() > 1; }));
  ASSERT_EQ(alerts_.size(), 1u) << alerts_.back().msg;
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(Stored("currentAssetsVersion"), "1.0.0.2");
}

TEST_F(KavoFarmPorvinManagerTest, AFailedFirstRunCopyAsksToRetryAndTheRetryCopiesAgain) {
  Publish("1.0.0.1", kOld);
  // Package has not run yet, so the streaming folder holds no archive and the copy has to fail.
  manager_->FirstExtractApp();
  ASSERT_TRUE(UntilEndOrAlert());
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0].confirm, "重试");
  EXPECT_EQ(ends_, 0);
  // A failed copy stores neither version, so nothing claims files that are not there.
  EXPECT_EQ(Stored("firstExtractVersion"), "");
  EXPECT_EQ(Stored("currentAssetsVersion"), "");

  Package();
  alerts_[0].onConfirm();
  ASSERT_TRUE(Until([&] { return ends_ > 0 || alerts_.size() > 1; }));
  ASSERT_EQ(alerts_.size(), 1u) << alerts_.back().msg;
  EXPECT_EQ(Files::ReadText(Resources("lua/main.lua")), "return 1");
  EXPECT_EQ(Stored("currentAssetsVersion"), "1.0.0.1");
}

TEST_F(KavoFarmPorvinManagerTest, AServiceErrorAsksToRetryAndTheRetryRunsTheUpdateAgain) {
  Install("1.0.0.1", kOld);
  Publish("1.0.0.2", kNew);
  // The releases are served from the image host, so this fault hits the update's own requests.
  server_.AddFault({{"host", "image"}, {"path", "*"}, {"mode", "fail"}, {"count", 0}});
  manager_->UpdateSource();
  ASSERT_TRUE(UntilEndOrAlert());
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_THAT(alerts_[0].msg, HasSubstr(",更新错误:"));
  EXPECT_THAT(alerts_[0].msg, HasSubstr("，是否重试？"));
  // Error numbers are shown unsigned; a minus sign after the colon would mean a code was printed
  // as a signed number.
  EXPECT_THAT(alerts_[0].msg, ::testing::Not(HasSubstr(":-")));
  EXPECT_EQ(Stored("currentAssetsVersion"), "1.0.0.1");

  // The fault has to go before the button is pressed, or the retry would run into it again.
  server_.ClearFaults();
  alerts_[0].onConfirm();
  ASSERT_TRUE(Until([&] { return ends_ > 0 || alerts_.size() > 1; }));
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(Stored("currentAssetsVersion"), "1.0.0.2");
}

// An application update offered as forced or optional, answered with either button.
struct AppCase {
  // Forced means that the release's minimum application version, 1.0.1, is above the running
  // 1.0.0.
  bool forced;
  bool agree;
};

class AppUpdateTest : public UpdateTest, public ::testing::WithParamInterface<AppCase> {};

TEST_P(AppUpdateTest, TheNoticeNamesTheVersionAndSize) {
  const AppCase c = GetParam();
  // The size decides the text of the notice: 5000 / 1024 = 4.88, shown as "4.88K".
  Files::WriteAtomically(temp_ / "farm-1.0.1.apk", std::string(5000, 'p'));
  Publish("1.0.0.1", kOld,
          fmt::format("--app '{}' --app-version 1.0.1 --min-app-version {}",
                      temp_ / "farm-1.0.1.apk", c.forced ? "1.0.1" : "1.0.0"));
  manager_->UpdateApp();
  ASSERT_TRUE(UntilEndOrAlert());
  ASSERT_EQ(alerts_.size(), 1u);
  const Shown& shown = alerts_[0];
  EXPECT_EQ(shown.msg,
            c.forced
                ? "您的当前版本过低，已无法正常进入游戏，请更新至1.0.1.0,需要的下载大小是:4.88K"
                : "获取到新版本更新:1.0.1.0,需要的下载大小是:4.88K");
  EXPECT_EQ(shown.confirm, "更新");
  EXPECT_EQ(shown.cancel, "取消");
  EXPECT_EQ(FarmApplication::One()->get_latestAppVersion(), "1.0.1.0");

  // Cancelling a forced update quits with no end report. Cancelling an optional one ends the step,
  // so that the start can go on with the old application.
  if (!c.agree) {
    shown.onCancel();
    EXPECT_FALSE(manager_->isUpdating);
    EXPECT_EQ(Engine::Loop::QuitRequested(), c.forced);
    EXPECT_EQ(ends_, c.forced ? 0 : 1);
    return;
  }
  shown.onConfirm();
  // An accepted application update reports no end, so the wait watches isUpdating instead.
  ASSERT_TRUE(Until([&] { return !manager_->isUpdating || alerts_.size() > 1; }));
  EXPECT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(ends_, 0);
  // The download reached the installer, which this machine records and refuses.
  EXPECT_THAT(Files::ReadText(Data("FarmUpdateTemp/install.log")), HasSubstr("farm-1.0.1.apk"));
  Step(10);
  EXPECT_EQ(ends_, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, AppUpdateTest,
                         ::testing::Values(AppCase{true, true}, AppCase{true, false},
                                           AppCase{false, true}, AppCase{false, false}));

TEST_F(KavoFarmPorvinManagerTest, OnIosTheNoticeSendsThePlayerToTheStore) {
  Build::Override(13, Build::Kind::Release);
  Files::WriteAtomically(temp_ / "farm-1.0.1.apk", std::string(5000, 'p'));
  // The same forced release as on Android, but the iOS text names no download size.
  Publish("1.0.0.1", kOld,
          fmt::format("--app '{}' --app-version 1.0.1 --min-app-version 1.0.1",
                      temp_ / "farm-1.0.1.apk"));
  manager_->UpdateApp();
  ASSERT_TRUE(UntilEndOrAlert());
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0].msg,
            "您的当前版本过低，已无法正常进入游戏，需更新至1.0.1.0,请跳转至AppStore更新。");
  // The store page opens through the facade, which Lua may take over; here it only records.
  const Ref<Embla::LuaEnv> lua = New<Embla::LuaEnv>();
  // The replacement joins its arguments with bars into the global `opened`. A nil cannot be
  // joined, so `close` is recorded as the outcome of its comparison with nil.
  lua->DoString(R"(
    embla.hotfix(CS.FarmApplication, "WindowOpen",
      function(self, url, close, screen, full, encode, extra, browser)
        opened = table.concat({url, tostring(close == nil), screen, tostring(full),
                               tostring(encode), extra, tostring(browser)}, "|")
      end)
  )");
  alerts_[0].onConfirm();
  // The hook comes off before the Lua environment that holds the function goes out of scope.
  lua->DoString(R"(embla.hotfix(CS.FarmApplication, "WindowOpen", nil))");
  // Read in order: the store's address, no `close`, screen 1, not full, encoded, and opened in the
  // browser.
  EXPECT_EQ(lua->Global()->Get<std::string>("opened"),
            Consts::get_AppStoreUrl() + "|true|1|false|true||true");
  EXPECT_FALSE(manager_->isUpdating);
  EXPECT_EQ(ends_, 0);
}

TEST_F(KavoFarmPorvinManagerTest, TheServiceIsToldTheFoldersVersionsAndUser) {
  const Ref<KavoFarmPorvinDateInterface> data = manager_->appData;
  EXPECT_EQ(data->GetUpdateTempPath(), Data("FarmUpdateTemp"));
  EXPECT_EQ(data->GetUpdateHelvarPath(), Data("FarmUpdateHelvar"));
  EXPECT_EQ(data->GetUpdateSourceSavePath(), Data("FarmUpdateSourceSave"));
  // Reading the version on a device that has none also stores the default, as the next line shows.
  EXPECT_EQ(data->GetCurrentSourceVersion(), "0.0.0.0");
  EXPECT_EQ(Stored("currentAssetsVersion"), "0.0.0.0");
  PersistentAssetsManager::One()->SetAppData("currentAppVersion", "0.9.0.0");
  EXPECT_EQ(data->GetCurrentProgramVersion(), "1.0.0.0");
  EXPECT_EQ(Stored("currentAppVersion"), "1.0.0.0");
  // The user is looked up until an openid is there and is then held: after the store changes from
  // u1 to u2, the service is still told u1.
  EXPECT_EQ(data->GetUserDateString(), "");
  PersistentAssetsManager::One()->SetAppData("openid", "u1");
  EXPECT_EQ(data->GetUserDateString(), "u1");
  PersistentAssetsManager::One()->SetAppData("openid", "u2");
  EXPECT_EQ(data->GetUserDateString(), "u1");

  EXPECT_EQ(manager_->GetGameUpdateUrl(),
            server_.Deployment()["update"]["releaseHost"].get<std::string>());
  EXPECT_EQ(manager_->GetUpdateChannelId(), 1002390u);
  // The address is worked out at each call, so the switch takes effect on the same manager.
  PersistentAssetsManager::One()->SetAppData("PreRelease", "1");
  EXPECT_EQ(manager_->GetGameUpdateUrl(),
            server_.Deployment()["update"]["preReleaseHost"].get<std::string>());
  struct Channel {
    int platform;
    Build::Kind kind;
    std::uint32_t id;
  };
  // The id depends on platform and kind together and follows the build at the time of the call.
  // Platform 10 gives 0.
  for (const Channel& c :
       {Channel{14, Build::Kind::Debug2, 1002400}, Channel{13, Build::Kind::Debug2, 1002690},
        Channel{14, Build::Kind::Debug, 1002376}, Channel{13, Build::Kind::Debug, 1002389},
        Channel{13, Build::Kind::Release, 1002391}, Channel{10, Build::Kind::Release, 0}}) {
    Build::Override(c.platform, c.kind);
    EXPECT_EQ(manager_->GetUpdateChannelId(), c.id) << c.platform;
  }
}

}  // namespace
