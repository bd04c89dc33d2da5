/*
 * Runs the updater's C entries against a local release server and collects what they report. An
 * UpdateRun hands the library its callbacks with a pointer to its Reports, and the test then polls
 * until a version notice, an error, a success or an install path shows up there. The fixture
 * supplies the surroundings: a temporary data folder, certificates, the server, packed releases
 * and the configuration documents. A release must be packed before it is published or its archive
 * copied, and a snapshot must be taken before a restore.
 */
#include "native/nimbra/update_harness.h"

#include <fmt/core.h>

#include <cstdlib>

#include "base/deployment.h"
#include "base/files.h"
#include "base/native_library.h"

namespace fs = std::filesystem;

namespace {

// The callbacks reach their Reports through here, so one that comes while no poll is running is
// counted whatever its kind.
Reports& Of(void* token) {
  auto& reports = *static_cast<Reports*>(token);
  if (!reports.inPoll) ++reports.callbacksOutsidePoll;
  return reports;
}

bool OnVersion(void* token, const NimbraVersionInfo* info, const char*) {
  // Copies the structure; having a value is also what `Through` waits for before it answers.
  Of(token).version = *info;
  return true;
}
void OnProgress(void* token, int32_t stage, uint64_t, uint64_t) {
  Reports& reports = Of(token);
  // Keeps only changes of stage: 1, 1, 2, 2, 1 is stored as 1, 2, 1.
  if (reports.stages.empty() || reports.stages.back() != stage) reports.stages.push_back(stage);
}
void OnProgressDetail(void* token, int32_t stage, uint32_t, uint64_t total, uint64_t now) {
  OnProgress(token, stage, total, now);
}
void OnError(void* token, int32_t stage, uint32_t code) {
  Of(token).error = code;
  Of(token).errorStage = stage;
}
void OnSuccess(void* token) { Of(token).success = true; }
// Nothing is stored, but the call to `Of` still checks that the callback came inside a poll.
void SaveConfig(void* token, uint32_t, const uint8_t*) { Of(token); }
bool OnInstall(void* token, const char* path) {
  Of(token).installPath = path;
  return true;
}
bool OnAction(void* token, const char* message) {
  Reports& reports = Of(token);
  reports.actions.push_back(message);
  // Runs after the message is stored, so the reaction sees it in `actions`. It may even stop the
  // run from inside the poll.
  if (reports.onAction) reports.onAction(message);
  return true;
}
bool OnExtract(void* token) {
  Of(token);
  return true;
}
void OnBackgroundDone(void* token) { Of(token); }

Json Header(const UpdaterTest&, int type, const std::string& temp, const std::string& helvar) {
  return {{"m_update_type", type}, {"log_debug", true},      {"log_error", true},
          {"log_save_path", temp}, {"need_down_size", true}, {"helvar_path", helvar},
          {"enable_sni", false},   {"connector_type", 2},    {"download_config_dic", ""}};
}

}  // namespace

// The library gets the address of `reports_`, so the object must stay where it is, which is why
// copying is deleted. The outcome is only stored, as a constructor cannot use ASSERT; `Through`
// checks it.
UpdateRun::UpdateRun(const Json& config) {
  callback_ = NATIVE_CALL("nimbra", CreateVersionInfoCallBack)(
      OnVersion, OnProgress, OnProgressDetail, OnError, OnSuccess, SaveConfig, OnInstall, OnAction,
      OnExtract, OnBackgroundDone, &reports_);
  handle_ = NATIVE_CALL("nimbra", CreateVersionManager)();
  const std::string text = config.dump();
  initialised_ =
      NATIVE_CALL("nimbra", InitVersionMgr)(handle_, callback_, static_cast<int32_t>(text.size()),
                                            reinterpret_cast<const uint8_t*>(text.data()));
}

UpdateRun::~UpdateRun() {
  // A run that was already stopped has handle 0 and is not released twice. The callback object
  // goes last because stopping still polls the manager, which may report through it.
  if (handle_) Stop();
  NATIVE_CALL("nimbra", DestroyVersionInfoCallBack)(callback_);
}

bool UpdateRun::Start() { return NATIVE_CALL("nimbra", CheckAppUpdate)(handle_); }

void UpdateRun::Poll() {
  const uint64_t handle = handle_;
  reports_.inPoll = true;
  NATIVE_CALL("nimbra", PoolVersionManager)(handle);
  reports_.inPoll = false;
}

// The predicate is tested before the first poll, so a condition that already holds returns at once
// without polling. The steady clock keeps the limit independent of changes to the system time.
bool UpdateRun::PollUntil(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Poll();
  }
  return true;
}

// The ASSERT lines return only from this method, so a caller must look at the reports itself. With
// `goOn` false it returns right after the answer and does not wait for an end.
void UpdateRun::Through(bool goOn) {
  ASSERT_TRUE(initialised_);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(PollUntil([&] { return reports_.version || reports_.Ended(); }));
  // The run ended before any version notice, so there is no question to answer.
  if (!reports_.version) return;
  NATIVE_CALL("nimbra", SetNextStage)(handle_, goOn);
  if (goOn) {
    ASSERT_TRUE(PollUntil([&] { return reports_.Ended(); }));
  }
}

void UpdateRun::Stop() {
  // A stop may come from a callback during `Poll`. Putting the old value back, not false, keeps
  // later callbacks of that outer poll from being counted as outside it.
  const bool wasInPoll = reports_.inPoll;
  const uint64_t handle = handle_;
  // Cleared before the calls, so that the destructor finds 0 even if the stop happens inside a
  // callback.
  handle_ = 0;
  NATIVE_CALL("nimbra", CancelUpdate)(handle);
  NATIVE_CALL("nimbra", SetNextStage)(handle, false);
  // The last poll lets the manager deliver what the cancelling caused, and those callbacks count
  // as inside a poll.
  reports_.inPoll = true;
  NATIVE_CALL("nimbra", PoolVersionManager)(handle);
  reports_.inPoll = wasInPoll;
  NATIVE_CALL("nimbra", UnitVersionMgr)(handle);
  NATIVE_CALL("nimbra", ReleaseVersionManager)(handle);
}

// The authority's files go into `temp_`, which is declared first and so already exists. The
// deployment file naming the CA and the host's folders are set before the libraries restart and
// before any run starts.
UpdaterTest::UpdaterTest() : authority_(MakeTestAuthority(temp_.Path())) {
  Files::CreateFolders(Data());
  Files::CreateFolders(temp_ / "served");
  Files::WriteAtomically(temp_ / "deployment.json",
                         WriteJson({{"tls", {{"caFile", authority_.caFile}}}}));
  Deployment::Load(temp_ / "deployment.json");
  NativeLibraries::SetHost({.dataFolder = Data(),
                            .packageFolder = "",
                            .appVersion = "1.0.0",
                            .log = [](int level, const char* line) {
                              if (level > 0) std::fprintf(stderr, "[library] %s\n", line);
                            }});
  NativeLibraries::RestartLoaded();
  server_ = std::make_unique<ReleaseServer>(authority_, temp_ / "served");
  serverUrl_ = server_->Url() + "/release";
  // Clears a fault that an earlier test in this process may have left set.
  NATIVE_CALL("nimbra", nimbra_test_SetFault)(0, 0);
}

UpdaterTest::~UpdaterTest() { server_.reset(); }

// The content folder is not emptied first, so a name used twice in one test packs the files of
// both calls; give each release its own name.
std::string UpdaterTest::Pack(const std::string& name, const std::string& version,
                              const Contents& files, const std::string& extraArguments) {
  const std::string content = temp_ / ("content/" + name);
  for (const auto& [path, text] : files) Files::WriteAtomically(content + "/" + path, text);
  const std::string release = temp_ / ("releases/" + name);
  // `extraArguments` stands unquoted, so the shell splits it into several options, while the paths
  // are quoted.
  const std::string command = fmt::format(
      "'{}/bin/farm-pack' release --from '{}' --to '{}' --version {} "
      "--first-archive '{}' {} > /dev/null",
      Files::InstallFolder(), content, release, version, temp_ / ("archives/" + name + ".zip"),
      extraArguments);
  Files::CreateFolders(temp_ / "archives");
  // A failed pack marks the test as failed but still returns the path.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return release;
}

void UpdaterTest::CopyFirstArchive(const std::string& name) {
  Files::CreateFolders(Resources());
  // The copy gets the suffix ".res", although the configurations below list the file as
  // "first_source.wzq".
  fs::copy_file(temp_ / ("archives/" + name + ".zip"), Resources() + "/first_source.wzq.res",
                fs::copy_options::overwrite_existing);
}

void UpdaterTest::Publish(const std::string& release) {
  const std::string target = temp_ / "served/release";
  // The old tree goes first, so that files the new release lacks answer 404 and are not left over
  // from the last one.
  fs::remove_all(target);
  fs::copy(release, target, fs::copy_options::recursive);
}

Json UpdaterTest::SourceConfig(int maxTasks) const {
  Json config = Header(*this, 21, Temp(), Helvar());
  config["basic_version"] = {{"m_server_url_list", {serverUrl_}},
                             {"nimbra_service_id", 1002390},
                             {"m_cur_app_version_str", "1.0.0"},
                             {"m_cur_src_version_str", "1.0.0.1"},
                             {"nimbra_user_id", ""},
                             {"nimbra_world_id", ""},
                             {"m_version_url_list", {""}},
                             {"m_version_json_save_path", Resources()}};
  config["predownload_config"] = {{"m_cur_sdcard_path", ""}};
  config["full_diff"] = {{"m_wzq_save_path", Resources()}, {"m_file_extract_path", Resources()},
                         {"m_max_dl_task", maxTasks},      {"m_max_dl_per_task", 3},
                         {"m_min_dl_gap_size", 262144},    {"notice_extract", false}};
  return config;
}

Json UpdaterTest::CheckConfig(int checkType, const std::vector<std::string>& folders) const {
  Json config = SourceConfig();
  config["m_update_type"] = 19;
  config.erase("full_diff");
  config["filelist_check"] = {{"m_wzq_save_path", Resources()},
                              {"m_file_extract_path", Resources()},
                              {"m_filelist_check_type", checkType},
                              {"m_need_extract_dir_list", folders},
                              {"m_max_dl_task", 3}};
  return config;
}

Json UpdaterTest::ProgramConfig(bool firstExtract) const {
  Json config = SourceConfig();
  config["m_update_type"] = 20;
  config.erase("full_diff");
  // This kind of run gives only the app version, so the source version is taken out.
  config["basic_version"].erase("m_cur_src_version_str");
  if (firstExtract) {
    config["first_extract"] = {
        {"m_wzq_extract_path", Resources()},
        {"m_wzq_res_save_path", Resources()},
        {"filelist", {{{"filepath", ""}, {"filename", "first_source.wzq"}}}}};
  }
  config["basic_diffupdata"] = {{"m_diff_config_save_path", Temp()},
                                {"m_diff_temp_path", Temp()},
                                {"m_nMaxDownloadSpeed", 102400000},
                                {"m_apk_abspath", ""},
                                {"m_max_dl_task", 6}};
  return config;
}

Json UpdaterTest::FirstExtractConfig(int type, const std::vector<std::string>& folders) const {
  Json config = SourceConfig();
  Json first = {{"m_wzq_extract_path", Resources()},
                {"m_wzq_res_save_path", Resources()},
                {"m_append_source_action", false},
                {"m_extract_type", type}};
  // The folder list is sent for type 2 only; for other types `folders` is ignored.
  if (type == 2) first["m_need_extract_dir_list"] = folders;
  first["filelist"] = {{{"filepath", ""}, {"filename", "first_source.wzq"}}};
  config.erase("full_diff");
  config["first_extract"] = first;
  // Replaces the section with a shorter one that has the paths but no download limits.
  config["full_diff"] = {{"m_wzq_save_path", Resources()},
                         {"m_file_extract_path", Resources()},
                         {"notice_extract", false}};
  return config;
}

void UpdaterTest::Snapshot() {
  // An older snapshot is dropped first, so files deleted since then do not linger in the new one.
  // It lies beside the data folder, not in it, so the copy does not include itself.
  fs::remove_all(temp_ / "snapshot");
  fs::copy(Data(), temp_ / "snapshot", fs::copy_options::recursive);
}

void UpdaterTest::Restore() {
  // Emptying the folder removes files that a run added; copying over them would leave them there.
  // The snapshot itself is kept, so one can be restored many times.
  fs::remove_all(Data());
  fs::copy(temp_ / "snapshot", Data(), fs::copy_options::recursive);
}

void UpdaterTest::InstallFirst(const std::string& version, const Contents& files) {
  // The archive is made under the fixed name "first", so a test's own releases should use another.
  // It needs no published release: the sweep test calls this before it publishes.
  Pack("first", version, files);
  CopyFirstArchive("first");
  UpdateRun run(FirstExtractConfig(1));
  run.Through();
  ASSERT_TRUE(run.reports().success) << run.reports().error.value_or(0);
}

void UpdaterTest::ExpectResources(const Contents& files, const std::vector<std::string>& absent) {
  for (const auto& [path, text] : files) {
    const std::string file = Resources() + "/" + path;
    ASSERT_TRUE(Files::IsFile(file)) << path;
    // Compared as a plain truth value, so that a mismatch does not print both texts, which may be
    // 70000 characters long.
    EXPECT_TRUE(Files::ReadText(file) == text) << path << " holds other content";
  }
  // Only the paths listed here are checked for absence, so a test passes in those that the other
  // release alone has.
  for (const std::string& path : absent) {
    EXPECT_FALSE(Files::Exists(Resources() + "/" + path)) << path;
  }
}

std::string UpdaterTest::InstalledVersion() const {
  const std::string file = Helvar() + "/installed.json";
  if (!Files::Exists(file)) return "";
  // A file that exists must be valid JSON with a version; otherwise the call throws and the test
  // fails, instead of passing for "none installed".
  return ParseJson(Files::ReadText(file)).at("version").get<std::string>();
}
