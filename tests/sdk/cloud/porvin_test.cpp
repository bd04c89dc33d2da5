/*
 * Tests the update service from its parts up to whole runs: the error code table, the callback
 * bridge, the speed counter, the JSON settings, the progress texts, and updates from a development
 * server. In a run the test packs a release, initialises and starts the manager, and then polls
 * it; the polls deliver what happened to Game, which records it. A version notice has to be
 * answered with Continue before the download and the final notice follow. Nothing moves between
 * polls as far as Game can see, so every wait is a loop around DriveUpdateService.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <fmt/core.h>

#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"
#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"
#include "nimbra/porvin/version_manager.h"
#include "sdk/cloud/bridge/log_manager.h"
#include "sdk/cloud/porvin/porvin_config.h"
#include "sdk/cloud/porvin/porvin_mgr_imp.h"
#include "sdk/cloud/porvin/porvin_speed_counter.h"
#include "sdk/cloud/tovik/error_code_check.h"
#include "sdk/cloud/tovik/version_callback.h"
#include "support/dev_server.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace Nimbra::Porvin {
namespace {

using ::testing::ElementsAre;
using TovikMobile::TovikMobileErrorCodeCheck;

// Packs the fields as the checker splits them: detail in bits 0 to 19, inside in 20 to 22, first
// in 23 to 25, second from 26 up. Code(2, 2, 3, 4) is 0x9300004.
std::uint32_t Code(std::uint32_t second, std::uint32_t first, std::uint32_t inside,
                   std::uint32_t detail) {
  return second << 26 | first << 23 | inside << 20 | detail;
}

TEST(ErrorCodeCheckTest, NoticesFollowTheModulesAndTheDetail) {
  struct Case {
    std::uint32_t code;
    int notice;
    int errorCode;
  };
  // The same detail can give different notices: 16 gives 5 without modules and 6 with modules 2
  // and 2. For inside module 1, the detail 5 << 16 | 28 is reported as 28 alone, while 1 << 16 | 7
  // is reported whole.
  const Case cases[] = {
      {Code(0, 0, 3, 16), 5, 16},           {Code(2, 2, 3, 4), 1, 4},
      {Code(2, 2, 3, 16), 6, 16},           {Code(0, 0, 1, 28), 5, 28},
      {Code(0, 0, 1, 5 << 16 | 28), 3, 28}, {Code(0, 0, 1, 1 << 16 | 7), 2, 1 << 16 | 7},
      {Code(0, 0, 4, 111), 4, 111},         {Code(0, 0, 4, 112), 3, 112},
      {Code(5, 2, 3, 4006), 8, 4006},       {Code(1, 0, 3, 47), 2, 47},
  };
  for (const Case& c : cases) {
    TovikMobileErrorCodeCheck check;
    const auto info = check.CheckTovikErrorCode(c.code);
    EXPECT_EQ(static_cast<int>(info->m_nErrorType), c.notice) << std::hex << c.code;
    EXPECT_EQ(info->m_nErrorCodeDetail, c.errorCode) << std::hex << c.code;
  }
  // A manager that was never initialised answers with error 1 and a failed poll instead of failing
  // itself.
  TovikMobile::VersionMgr none;
  EXPECT_EQ(none.MgrGetVersionMgrLastError(), 1u);
  EXPECT_FALSE(none.MgrPoll());
}

// A receiver whose every callback fails, as a start screen's script error would.
class FailingReceiver : public TovikMobile::TovikMobileVersionCallBackInterface {
 public:
  bool OnGetNewVersionInfo(const Ref<TovikMobile::VERSIONINFO>&, const std::string&) override {
    throw ArgumentError("no version");
  }
  void OnProgress(TovikMobile::VERSIONSTAGE, std::uint64_t, std::uint64_t) override {
    throw ArgumentError("progress script error");
  }
  void OnProgressDetail(TovikMobile::VERSIONSTAGE, std::uint32_t, std::uint64_t,
                        std::uint64_t) override {}
  void OnError(TovikMobile::VERSIONSTAGE, std::uint32_t) override {}
  // Throws another type than the other callbacks, so the bridge has to catch more than one kind of
  // exception.
  void OnSuccess() override { throw InvalidOperationError("end script error"); }
  void SaveConfig(std::uint32_t, const std::string&) override {}
  bool OnNoticeInstallApk(const std::string&) override { return true; }
  bool OnNoticeSourceExtract() override { return true; }
  bool OnActionMsg(const std::string&) override { throw ArgumentError("action script error"); }
  void OnPorvinIOSBGDownloadDone() override {}
};

class VersionCallbackTest : public EngineTest {};

TEST_F(VersionCallbackTest, AFailingReceiverIsLoggedByNameAndNativeGetsItsFallback) {
  ADebug::Level = ADebug::LogPriority::Info;
  const auto bridge = New<TovikMobile::TovikMobileVersionCallBack>(New<FailingReceiver>());
  // The bridge hands out an untyped pointer to a table of C functions, and its token must go back
  // as the first argument of every call. The bridge object stays in scope for as long as the table
  // is used.
  const auto* callbacks = static_cast<VersionCallbacks*>(bridge->CreateCppVersionInfoCallBack());
  ASSERT_NE(callbacks, nullptr);
  callbacks->onProgress(callbacks->token, 5, 100, 10);
  callbacks->onSuccess(callbacks->token);
  // No exception may leave through a C function pointer. A callback that owes an answer gives
  // false when its receiver throws.
  EXPECT_FALSE(callbacks->onActionMsg(callbacks->token, "m"));
  const NimbraVersionInfo info{};
  EXPECT_FALSE(callbacks->onGetNewVersionInfo(callbacks->token, &info, ""));

  const std::vector<std::string> errors = Lines(Engine::LogType::Error);
  // Must stop the test on a mismatch, because the loop below uses the index of each error on the
  // four expected entries.
  ASSERT_EQ(errors.size(), 4u);
  const struct {
    const char* callback;
    const char* message;
  } expected[] = {{"OnProgress", "progress script error"},
                  {"OnSuccess", "end script error"},
                  {"OnActionMsg", "action script error"},
                  {"OnGetNewVersionInfo", "no version"}};
  for (size_t i = 0; i < errors.size(); ++i) {
    EXPECT_THAT(errors[i], testing::HasSubstr(std::string(expected[i].callback) +
                                              " failed: " + expected[i].message + "\n"));
    // The trace follows the message.
    EXPECT_GT(errors[i].size(), errors[i].find(expected[i].message) +
                                    std::string_view(expected[i].message).size() + 2);
  }
}

TEST(SpeedCounterTest, WeighsRecentSecondsAndNeverWraps) {
  PorvinSpeedCounter counter;
  counter.StartSpeedCounter();
  // The sizes are running totals, one second apart, so the counter stores the differences: 100,
  // 300 - 100 = 200 and 600 - 300 = 300.
  for (const std::uint32_t size : {100u, 300u, 600u}) {
    counter.currentSize = size;
    counter.Tick(1.0f);
  }
  EXPECT_THAT(counter.mSpeedCountList, ElementsAre(100, 200, 300));
  // The plain mean would be 200; the result lies above it because later seconds weigh more.
  EXPECT_EQ(counter.GetSpeed(), 257u);
  // The total falls from 600 to 10. An unsigned subtraction would wrap to 4294966706, so a drop
  // has to count as no speed.
  counter.currentSize = 10;
  counter.Tick(1.0f);
  EXPECT_EQ(counter.speed, 0u);
}

// The game's side, recording what it is told.
struct Game : PorvinCallBackInterface, ZhvPorvinDateInterface {
  explicit Game(std::string data) : folder(std::move(data)) {}

  void OnNoticeNewVersionInfo(const Ref<NewVersionInfo>& info) override {
    // Recorded before the hook runs, so a hook already finds the notice in the list.
    versions.push_back(info);
    if (onVersion) onVersion(info);
  }
  void OnUpdateProgressInfo(std::int32_t stage, const std::string& msg, std::uint64_t,
                            std::uint64_t, bool downloading) override {
    // Gives "stage:text:downloading", for example "31:12:false". The two sizes are left out
    // because the text already carries them where they matter.
    progress.push_back(fmt::format("{}:{}:{}", stage, msg, downloading));
  }
  void OnUpdateMessageBoxInfo(const std::string& msg, MessageBoxType, bool,
                              std::uint32_t code) override {
    errors.push_back(msg);
    // Only the last code is kept; the run tests print it in hexadecimal when a check fails.
    lastError = code;
  }
  void OnNoticeInstallApk(const std::string& path) override { installs.push_back(path); }
  void OnNoticeUpdateSuccess() override { ++successes; }
  void OnNoticeChangeSourceVersion(const std::string& version) override {
    sourceVersions.push_back(version);
  }
  void OnNoticeFirstExtractSuccess() override {
    // Counted before the hook, which may drop the whole service.
    ++firstExtracts;
    if (onFirstExtract) onFirstExtract();
  }
  void OnNoticeServerCfgInfo(const std::string&) override {}
  void OnActionMsgArrive(const std::string&) override {}

  std::string GetUpdateTempPath() override { return folder + "/FarmUpdateTemp"; }
  std::string GetUpdateSourceSavePath() override { return folder + "/FarmUpdateSourceSave"; }
  std::string GetUserDateString() override { return ""; }
  std::string GetCurrentSourceVersion() override { return sourceVersion; }
  std::string GetCurrentProgramVersion() override { return "1.0.0"; }
  std::string GetUpdateHelvarPath() override { return folder + "/FarmUpdateHelvar"; }
  std::string GetZhvUpdateSourcePatchExtractPath() override { return folder + "/patch"; }
  std::string GetZhvUpdateSourceDiffExtractPath() override { return folder + "/diff"; }
  std::string GetZhvFixSourceFileJsonPath() override { return folder + "/fix.json"; }

  std::string folder;
  std::string sourceVersion = "1.0.0.1";
  std::vector<Ref<NewVersionInfo>> versions;
  std::vector<std::string> progress;
  std::vector<std::string> errors;
  std::vector<std::string> installs;
  std::vector<std::string> sourceVersions;
  std::uint32_t lastError = 0;
  int successes = 0;
  int firstExtracts = 0;
  std::function<void(const Ref<NewVersionInfo>&)> onVersion;
  std::function<void()> onFirstExtract;
};

// Lists the keys in the order in which the object holds them. The settings tests compare that
// order, so they rely on Json keeping insertion order.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(PorvinConfigTest, SectionsFollowTheKindOfRun) {
  Game game("/data");
  UpdateInitInfo request;
  // The quote inside the address checks the escaping: without it the built text would not parse.
  request.gameUpdateUrl = "https://u\"x";
  // The list is split at each bar and empty parts are kept, so the doubled bar gives a third,
  // empty entry before "c".
  request.cdnVersionUrl = "https://a|https://b||c";
  // Parsing the built text also proves that every kind of run yields valid JSON.
  const auto build = [&](PorvinRunKind kind, bool first) {
    return ParseJson(PorvinConfig::Build(kind, {request, game, first, "{}", ""}));
  };
  // The level decides the two log switches: Error turns on log_error only, and Event further down
  // turns both off.
  ADebug::Level = ADebug::LogPriority::Error;
  const Json program = build(PorvinRunKind::Program, true);
  EXPECT_THAT(
      Keys(program),
      ElementsAre("m_update_type", "log_debug", "log_error", "log_save_path", "need_down_size",
                  "helvar_path", "enable_sni", "connector_type", "download_config_dic",
                  "basic_version", "predownload_config", "first_extract", "basic_diffupdata"));
  EXPECT_EQ(program["m_update_type"], 20);
  EXPECT_EQ(program["log_debug"], false);
  EXPECT_EQ(program["log_error"], true);
  // A program update does not depend on the resource version, so the key is absent here; for a
  // source run it is the fourth key.
  EXPECT_FALSE(program["basic_version"].contains("m_cur_src_version_str"));
  EXPECT_EQ(program["basic_version"]["m_server_url_list"][0], "https://u\"x");
  EXPECT_EQ(program["basic_version"]["cdn_version_url"],
            Json::array({"https://a", "https://b", "", "c"}));
  // The section for the first extraction depends on the flag and not only on the kind of run.
  EXPECT_FALSE(build(PorvinRunKind::Program, false).contains("first_extract"));

  ADebug::Level = ADebug::LogPriority::Event;
  const Json source = build(PorvinRunKind::Source, false);
  EXPECT_EQ(source["log_debug"], false);
  EXPECT_EQ(source["log_error"], false);
  EXPECT_EQ(Keys(source["basic_version"])[3], "m_cur_src_version_str");
  EXPECT_EQ(source["full_diff"]["filelist_info_json_file_path"],
            "/data/FarmUpdateSourceSave/user_filelist.json");
  // The level is shared by the process, so it is put back before other tests read it.
  ADebug::Level = ADebug::LogPriority::Info;

  const Json quick = build(PorvinRunKind::QuickSource, false);
  EXPECT_EQ(Keys(quick).back(), "subpatch_info_list");
  EXPECT_TRUE(quick["subpatch_info_list"].is_null());
  EXPECT_EQ(build(PorvinRunKind::FirstExtractPart, false)["first_extract"]["m_extract_type"], 2);
}

TEST(PorvinConfigTest, EmbeddedDocumentsAreRebuiltEachTimeAndEscaped) {
  PorvinMgrImp manager;
  const Ref<UpdateInitInfo> request = New<UpdateInitInfo>();
  request->porvinType = PorvinImpType::CustomizePorvin_Vantrel;
  request->funDic = {{"k\"", 5}};
  manager.InitUpdateMgr(request, false, StringInitType::Chinese);
  const std::string first = manager.funcInfoJson;
  // A second initialisation with the same request has to rebuild the text and not add to the first
  // one.
  manager.InitUpdateMgr(request, false, StringInitType::Chinese);
  EXPECT_EQ(manager.funcInfoJson, first);
  // The text is escaped twice. As JSON the map is {"k\"":5}; to sit inside another JSON string,
  // each quote then gains a backslash and the backslash is doubled.
  EXPECT_EQ(first, R"({\"k\\\"\":5})");
}

TEST(PorvinProgressTest, ProgressTextsCarrySizesOnDownloadStages) {
  Game game("/data");
  PorvinFactory factory;
  const Ref<PorvinMgrInterface> mgr = factory.CreatePorvinMgr(&game, &game);
  // The receiver is called directly, as the version manager's bridge would call it, so no server
  // or run is needed.
  const auto receiver = mgr.As<PorvinMgrImp>()->get_Receiver();
  using Stage = TovikMobile::VERSIONSTAGE;
  // The total comes first and the finished part second, while the text shows them the other way
  // round: 1048576 of 5242880 bytes is [1.00MB/5.00MB].
  receiver->OnProgress(Stage::VS_SourceDownload, 5242880, 1048576);
  // With a total of zero there is nothing to show, and the text stays without sizes.
  receiver->OnProgress(Stage::VS_SourceDownload, 0, 0);
  // One byte below a megabyte still counts in kilobytes, and 1023.999 rounds to 1024.00KB. The
  // unit is chosen before the rounding.
  receiver->OnProgress(Stage::VS_SourceDownload, 1048575, 1024);
  receiver->OnProgress(Stage::VS_SourceDownload, 1048576, 1048576);
  receiver->OnProgress(Stage::VS_ApkUpdateMergeDiff, 10, 5);
  // The detail number becomes the message, so 12 appears as the text of stage 31.
  receiver->OnProgressDetail(Stage::VS_Filelist_Check, 12, 40, 20);
  EXPECT_THAT(game.progress,
              ElementsAre("94:下载资源 [1.00MB/5.00MB]:true", "94:下载资源:true",
                          "94:下载资源 [1.00KB/1024.00KB]:true", "94:下载资源 [1.00MB/1.00MB]:true",
                          "78:合并差异文件:false", "31:12:false"));
}

// A data folder, a development server holding a release, and the service between them.
class PorvinRunTest : public ::testing::Test {
 protected:
  PorvinRunTest() : game_(temp_ / "data") {
    Files::CreateFolders(game_.folder);
    // The server's deployment is loaded and the host is set before the libraries restart, and the
    // manager is made last, on top of the restarted library.
    Deployment::Load(server_.DeploymentFile());
    NativeLibraries::SetHost({.dataFolder = game_.folder, .appVersion = "1.0.0"});
    NativeLibraries::RestartLoaded();
    request_->gameUpdateUrl = server_.Url("web") + "/release";
    request_->connectorType = 2;
    mgr_ = factory_->CreatePorvinMgr(&game_, &game_).As<PorvinMgrImp>();
    mgr_->SetFrameTime(0.0f);
  }

  // Writes the files into a content folder, lets the packing tool build a release from it for the
  // static server, and leaves the archive for a first extraction in first.zip. Extra holds further
  // options for the tool, already quoted.
  void Pack(const std::string& version, const std::map<std::string, std::string>& files,
            const std::string& extra = "") {
    const std::string content = temp_ / ("content" + version);
    for (const auto& [path, text] : files) Files::WriteAtomically(content + "/" + path, text);
    const std::string command = fmt::format(
        "'{}/bin/farm-pack' release --from '{}' --to '{}' --version {} --first-archive '{}' {} "
        "> /dev/null",
        Files::InstallFolder(), content, server_.StaticFolder() + "/release", version,
        temp_ / "first.zip", extra);
    // Removes an earlier release, so that files of two versions never mix in the served folder.
    std::filesystem::remove_all(server_.StaticFolder() + "/release");
    // Only the tool's normal output is discarded, so its error text still shows. A failed
    // assertion leaves this helper but not the calling test.
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // Polls until the condition holds and gives false after 30 seconds. The condition is looked at
  // before each poll, so one that already holds costs none. It uses mgr_ on every round, so a
  // callback must not drop the manager while this runs.
  bool Drive(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      mgr_->DriveUpdateService();
    }
    return true;
  }

  // The order of the members matters: game_ is built from a path in temp_, and destruction in
  // reverse order removes the folder after everything that uses it.
  TempFolder temp_;
  DevServer server_;
  Game game_;
  Ref<PorvinFactory> factory_ = New<PorvinFactory>();
  Ref<UpdateInitInfo> request_ = New<UpdateInitInfo>();
  Ref<PorvinMgrImp> mgr_;
};

TEST_F(PorvinRunTest, AResourceUpdateReportsItsVersionProgressAndSuccess) {
  // Without the second interface there is no manager. Asking again for the same pair, as in the
  // next line, returns the one that exists.
  EXPECT_FALSE(New<PorvinFactory>()->CreatePorvinMgr(&game_, nullptr));
  EXPECT_EQ(factory_->CreatePorvinMgr(&game_, &game_), mgr_);
  Pack("1.0.0.2", {{"lua/main.lua", "return 2"}});
  request_->updateInitType = UpdateInitType::UpdateInitType_OnlySource;
  mgr_->InitUpdateMgr(request_, false, StringInitType::Chinese);
  ASSERT_EQ(mgr_->StartUpdateService(), 1);
  // Waiting for an error as well ends a failed run at once, not after the full 30 seconds, and
  // lets the next check print the reason.
  ASSERT_TRUE(Drive([&] { return !game_.versions.empty() || !game_.errors.empty(); }));
  ASSERT_EQ(game_.versions.size(), 1u) << game_.errors.front();
  EXPECT_EQ(game_.versions[0]->versionStr, "1.0.0.2");
  EXPECT_FALSE(game_.versions[0]->isCurrentNewest);
  EXPECT_EQ(game_.versions[0]->updateType, UpdateType::UpdateType_Source);
  // Answers the version notice; the download follows only after this.
  mgr_->Continue();
  ASSERT_TRUE(Drive([&] { return game_.successes > 0 || !game_.errors.empty(); }));
  EXPECT_EQ(game_.successes, 1);
  EXPECT_THAT(game_.sourceVersions, ElementsAre("1.0.0.2"));
  EXPECT_EQ(Files::ReadText(game_.GetUpdateSourceSavePath() + "/lua/main.lua"), "return 2");
  // More polls after the end must not report success a second time.
  for (int i = 0; i < 5; ++i) mgr_->DriveUpdateService();
  EXPECT_EQ(game_.successes, 1);
}

TEST_F(PorvinRunTest, AForcedApplicationUpdateEndsInOneInstallNotice) {
  // The content is a single repeated letter, so the package that is finally offered for
  // installation can be compared whole.
  Files::WriteAtomically(temp_ / "farm-1.0.1.apk", std::string(5000, 'p'));
  // The installed version is 1.0.0 and the release demands at least 1.0.1, which makes the update
  // a forced one.
  Pack("1.0.0.1", {{"a.txt", "a"}},
       fmt::format("--app '{}' --app-version 1.0.1 --min-app-version 1.0.1",
                   temp_ / "farm-1.0.1.apk"));
  request_->updateInitType = UpdateInitType::UpdateInitType_OnlyProgram;
  mgr_->InitUpdateMgr(request_, false, StringInitType::Chinese);
  ASSERT_EQ(mgr_->StartUpdateService(), 1);
  ASSERT_TRUE(Drive([&] { return !game_.versions.empty() || !game_.errors.empty(); }));
  ASSERT_EQ(game_.versions.size(), 1u) << game_.errors.front();
  EXPECT_EQ(game_.versions[0]->updateType, UpdateType::UpdateType_Program);
  EXPECT_TRUE(game_.versions[0]->isForce);
  // Only the first six characters are compared, since the version text goes on with a further part
  // after "1.0.1.".
  EXPECT_EQ(game_.versions[0]->versionStr.substr(0, 6), "1.0.1.");
  mgr_->Continue();
  ASSERT_TRUE(Drive([&] { return !game_.installs.empty() || !game_.errors.empty(); }));
  ASSERT_EQ(game_.installs.size(), 1u) << game_.errors.front();
  EXPECT_EQ(Files::ReadText(game_.installs[0]), std::string(5000, 'p'));
  for (int i = 0; i < 5; ++i) mgr_->DriveUpdateService();
  EXPECT_EQ(game_.installs.size(), 1u);
  mgr_->StopUpdateService();
}

TEST_F(PorvinRunTest, AnErrorAsksToRetryAndContinueStartsTheSameKindAgain) {
  // No release is served at this address, so the run has to end in an error.
  request_->gameUpdateUrl = server_.Url("web") + "/missing";
  request_->updateInitType = UpdateInitType::UpdateInitType_SourceCheckAndSync;
  mgr_->InitUpdateMgr(request_, false, StringInitType::English);
  ASSERT_EQ(mgr_->StartUpdateService(), 1);
  ASSERT_TRUE(Drive([&] { return !game_.errors.empty(); }));
  EXPECT_NE(game_.lastError, 0u);
  Pack("1.0.0.2", {{"a.txt", "a"}});
  request_->gameUpdateUrl = server_.Url("web") + "/release";
  // Hands over the corrected address before the retry. StartUpdateService is not called again:
  // Continue after an error starts the run itself, with the kind it had.
  mgr_->InitUpdateMgr(request_, false, StringInitType::English);
  mgr_->Continue();
  EXPECT_EQ(mgr_->GetCurrentUpdteType(), UpdateType::UpdateType_SourceCheckAndSync);
  // The first error is still in the list, so only a second one means that the retry failed.
  ASSERT_TRUE(Drive([&] { return !game_.versions.empty() || game_.errors.size() > 1; }));
  ASSERT_EQ(game_.versions.size(), 1u) << game_.errors.back() << " " << std::hex << game_.lastError;
  EXPECT_EQ(game_.versions[0]->updateType, UpdateType::UpdateType_SourceCheckAndSync);
  mgr_->StopUpdateService();
}

TEST_F(PorvinRunTest, NoNetworkAndAFullDiskEachReachThePlayerWithTheirOwnText) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* text;
  };
  // Port 1 stands for a server that cannot be reached. The write limit of 50000 bytes lies below
  // the 200000 bytes of the packed file, so the disk appears full partway through the update.
  const std::vector<Case> cases = {
      {"no network", [&] { request_->gameUpdateUrl = "https://image.farm.localhost:1/release"; },
       "网络错误，请确认网络状态后重试"},
      {"full disk", [] { NATIVE_CALL("nimbra", nimbra_test_SetWriteLimit)(50000); },
       "磁盘空间不足，请清理空间后重试"},
  };
  Pack("1.0.0.2", {{"lua/big.lua", std::string(200000, 'b')}});
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    game_.errors.clear();
    game_.versions.clear();
    // Put back before each arrange step, because the first case replaces the address and the
    // second needs the real one.
    request_->gameUpdateUrl = server_.Url("web") + "/release";
    test.arrange();
    request_->updateInitType = UpdateInitType::UpdateInitType_OnlySource;
    mgr_->InitUpdateMgr(request_, false, StringInitType::Chinese);
    ASSERT_EQ(mgr_->StartUpdateService(), 1);
    const bool ended = Drive([&] {
      // The null entry marks the notice as answered: the size goes from 1 to 2, so Continue is
      // called once although this condition is checked on every round.
      if (game_.versions.size() == 1) {
        game_.versions.push_back(nullptr);
        mgr_->Continue();
      }
      return !game_.errors.empty();
    });
    // Lifted before the assertions, since a failing one leaves the test and the limit would stay
    // in the library for later tests.
    NATIVE_CALL("nimbra", nimbra_test_SetWriteLimit)(-1);
    ASSERT_TRUE(ended);
    EXPECT_EQ(game_.errors[0], test.text) << std::hex << game_.lastError;
    // Both cases share one manager, so the run is stopped before the next case starts.
    mgr_->StopUpdateService();
  }
}

TEST_F(PorvinRunTest, TheGameMayStopAndDropTheServiceInsideAFirstExtractionCallback) {
  Pack("1.0.0.1", {{"lua/main.lua", "return 1"}});
  Files::CreateFolders(game_.GetUpdateSourceSavePath());
  // Places the packed archive in the resource folder, under the name by which the first extraction
  // finds it.
  std::filesystem::copy_file(temp_ / "first.zip",
                             game_.GetUpdateSourceSavePath() + "/first_source.wzq.res");
  game_.onFirstExtract = [&] {
    // Has to come first, as mgr_ is null two lines further on.
    mgr_->StopUpdateService();
    // The game lets go of the whole service while its poll is still on the stack.
    factory_ = nullptr;
    mgr_ = nullptr;
  };
  request_->updateInitType = UpdateInitType::UpdateInitType_Only_FirstExtract_All;
  mgr_->InitUpdateMgr(request_, true, StringInitType::Chinese);
  ASSERT_EQ(mgr_->StartUpdateService(), 1);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // A loop of its own instead of Drive, because the callback clears mgr_ in the middle of a poll
  // and Drive would then use the null reference.
  while (mgr_ && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!game_.versions.empty() && game_.versions.size() == 1) {
      game_.versions.push_back(nullptr);
      mgr_->Continue();
    }
    // This copy keeps the manager alive until its poll has returned. Without it the callback would
    // release the last reference the fixture holds while the manager's own code is still running.
    const Ref<PorvinMgrImp> running = mgr_;
    running->DriveUpdateService();
  }
  // A null reference shows that the loop ended through the callback and not through the time
  // limit.
  EXPECT_FALSE(mgr_);
  EXPECT_EQ(game_.firstExtracts, 1);
  EXPECT_EQ(Files::ReadText(game_.GetUpdateSourceSavePath() + "/lua/main.lua"), "return 1");
}

}  // namespace
}  // namespace Nimbra::Porvin
