/*
 * Carries out one configured update on a worker thread and hands its events to the client's
 * callbacks on the thread that calls `Poll`. `Init` must succeed before `Start`, which launches
 * `Run`. The worker first recovers an interrupted switch, then installs the packaged archive if
 * there is one, then does the work of its kind; resource files go through a plan, a staging folder
 * and a switch. Events, the client's answer and the transfer settings are shared under `mutex_`.
 * Before a server update goes ahead, the worker blocks until `SetNextStage` answers or `Cancel`
 * wakes it, and cancellation travels up the worker as `UpdateCancelled`.
 */
#include "nimbra/porvin/version_manager.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "base/error.h"
#include "base/files.h"
#include "base/scope_exit.h"
#include "base/strings.h"
#include "nimbra/porvin/disk.h"
#include "nimbra/porvin/downloader.h"
#include "nimbra/porvin/first_archive.h"
#include "nimbra/porvin/library_state.h"
#include "nimbra/porvin/release_switch.h"
#include "nimbra/porvin/update_error.h"

namespace {

namespace fs = std::filesystem;
using namespace UpdateError;

// A file to check against its digest; its bytes count towards the progress when `shown`.
struct DigestCheck {
  std::string path;
  // Not owned: the list that holds the file must outlive the check and must not be resized
  // meanwhile.
  const ReleaseFile* file;
  bool shown;
};

// Checks every file on a few threads, since one digest after another is bound by a single core.
// The calling thread takes part and calls `progress` with the shown bytes done so far, after
// each file that it checked and once at the end. Stops early once `cancelled`; what was not
// checked then counts as not matching.
std::vector<char> MatchAll(const std::vector<DigestCheck>& checks,
                           const std::atomic<bool>& cancelled,
                           const std::function<void(uint64_t)>& progress) {
  // Chars rather than `std::vector<bool>`, whose packed bits would make writes to neighbouring
  // results from different threads a data race.
  std::vector<char> matches(checks.size(), 0);
  std::atomic<size_t> next = 0;
  std::atomic<uint64_t> shownDone = 0;
  const auto work = [&](bool reports) {
    // The atomic counter gives each index to exactly one thread, so no two threads write the same
    // result.
    for (size_t i = next++; i < checks.size() && !cancelled; i = next++) {
      try {
        matches[i] = Matches(checks[i].path, *checks[i].file) ? 1 : 0;
      } catch (const std::exception&) {
        // An exception that left a helper thread would end the process, so a file that cannot be
        // checked counts as not matching.
        matches[i] = 0;
      }
      if (checks[i].shown) shownDone += checks[i].file->size;
      if (reports) progress(shownDone);
    }
  };
  // With 8 cores and 4 checks this is min(4 - 1, 4 / 2) = 2 helpers beside the caller. An unknown
  // core count, reported as 0, or a single check gives no helper.
  const size_t helpers = std::min<size_t>(
      std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1, checks.size() / 2);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work, false);
  work(true);
  for (std::thread& thread : threads) thread.join();
  // Helpers may finish files after the caller's last report, so the full sum is known only after
  // the joins.
  progress(shownDone);
  return matches;
}

// Stages, in the numbering that the client's texts follow.
enum Stage : int32_t {
  kFirstExtract = 10,
  kFilelistCheck = 31,
  kGetVersion = 69,
  kAppDownload = 73,
  kAppCheck = 74,
  kPrepareUpdate = 92,
  kSourceDownload = 94,
  kSourceSwitch = 95,
};

constexpr const char* kFirstExtractSuccess = "{\"first_extract\":\"success\"}";

// Each path part escaped, the slashes kept.
std::string UrlOf(const std::string& base, const std::string& path) {
  // Escaping the whole path at once would also escape its slashes, hence the split: "a b/c" adds
  // "/a%20b/c" to the base.
  std::string url = base;
  for (const std::string& part : Strings::Split(path, "/")) {
    char* escaped = curl_easy_escape(nullptr, part.c_str(), static_cast<int>(part.size()));
    url += "/";
    url += escaped;
    curl_free(escaped);
  }
  return url;
}

// An unreadable version becomes the zero version instead of ending the run, so it ranks below any
// real release.
Version VersionOr0(const std::string& text) {
  try {
    return ParseVersion(text);
  } catch (const FormatError&) {
    return {};
  }
}

void SetVersion(NimbraVersionInfo& info, const Version& version) {
  info.majorVersion = version[0];
  info.minorVersion = version[1];
  info.revisionVersion = version[2];
  info.dataVersion = version[3];
}

bool SameApplication(const Version& a, const Version& b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

}  // namespace

VersionManager::~VersionManager() {
  // Cancelling comes before the join, because a worker that waits for the client's answer would
  // otherwise never finish.
  Cancel();
  if (worker_.joinable()) worker_.join();
}

// A refused configuration leaves the object uninitialised, so `Init` may be called again; after a
// success it returns false.
bool VersionManager::Init(const VersionCallbacks& callbacks, std::string_view config) {
  if (initialised_) return false;
  try {
    config_ = ParseUpdateConfig(config);
  } catch (const UpdateFailure& failure) {
    lastError_ = failure.Code();
    Library::Log(2, fmt::format("update: {}", failure.what()));
    return false;
  }
  callbacks_ = callbacks;
  maxBytesPerSecond_ = config_.maxBytesPerSecond;
  initialised_ = true;
  return true;
}

bool VersionManager::Start() {
  // The thread stays joinable after `Run` returns, since only the destructor joins it. One object
  // therefore carries out one run, and none once it was cancelled.
  if (!initialised_ || worker_.joinable() || cancelled_) return false;
  lastError_ = 0;
  worker_ = std::thread([this] { Run(); });
  return true;
}

bool VersionManager::SetNextStage(bool goOn) {
  const std::lock_guard lock(mutex_);
  // An answer given before the question is dropped, because `AskToGoOn` clears it first.
  answer_ = goOn;
  answered_.notify_all();
  return true;
}

void VersionManager::Cancel() {
  cancelled_ = true;
  // The lock closes the gap between the worker's test of the flag and its sleep; without it the
  // wake-up could fall in between and be lost.
  const std::lock_guard lock(mutex_);
  answered_.notify_all();
}

void VersionManager::CheckCancel() const {
  if (cancelled_) throw UpdateCancelled{};
}

void VersionManager::Post(Event event) {
  const std::lock_guard lock(mutex_);
  // Only the latest progress of a stage matters to a poll that comes later.
  if (event.kind == Event::Kind::Progress && !events_.empty() &&
      events_.back().kind == Event::Kind::Progress && events_.back().stage == event.stage) {
    // Only the newest queued event is replaced, so progress keeps its place relative to events of
    // other kinds and stages.
    events_.back() = event;
  } else {
    events_.push_back(event);
  }
  // Kept apart from the queue so that `ProgressDetail` can still answer after `Poll` has emptied
  // it. The move comes last because the queue has taken its copy by then.
  if (event.kind == Event::Kind::Progress) lastProgress_ = std::move(event);
}

void VersionManager::Progress(int32_t stage, uint64_t total, uint64_t now, uint32_t fileInfo) {
  // Remembered because an error event reports the stage that was reached last.
  stage_ = stage;
  Post({.kind = Event::Kind::Progress,
        .stage = stage,
        .fileInfo = fileInfo,
        .total = total,
        .now = now});
}

void VersionManager::Poll() {
  // A callback may call `Poll` again. The nested call returns at once, or it would deliver newer
  // events ahead of those still waiting in the outer loop.
  if (polling_) return;
  polling_ = true;
  const ScopeExit done([&] { polling_ = false; });
  std::vector<Event> events;
  {
    const std::lock_guard lock(mutex_);
    // Taking the events out lets the callbacks run without the lock; a callback that calls
    // `SetNextStage` or `Cancel` would otherwise deadlock on `mutex_`.
    events.swap(events_);
  }
  for (const Event& event : events) {
    // A callback may have cancelled the run; what is left is dropped.
    if (cancelled_) return;
    Deliver(event);
  }
}

// An event whose callback is not set is dropped. The text pointers are valid only during the call,
// as the events end with `Poll`.
void VersionManager::Deliver(const Event& event) {
  const VersionCallbacks& c = callbacks_;
  switch (event.kind) {
    case Event::Kind::NewVersion:
      if (c.onGetNewVersionInfo) c.onGetNewVersionInfo(c.token, &event.info, event.text.c_str());
      break;
    case Event::Kind::Progress:
      if (c.onProgress) c.onProgress(c.token, event.stage, event.total, event.now);
      break;
    case Event::Kind::Error:
      if (c.onError) c.onError(c.token, event.stage, event.code);
      break;
    case Event::Kind::Success:
      if (c.onSuccess) c.onSuccess(c.token);
      break;
    case Event::Kind::InstallApk:
      if (c.onNoticeInstallApk) c.onNoticeInstallApk(c.token, event.text.c_str());
      break;
    case Event::Kind::Action:
      if (c.onActionMsg) c.onActionMsg(c.token, event.text.c_str());
      break;
  }
}

// Reads the record anew on each call, so the value follows a switch made by the worker. It is 0
// before `Init`, without a record or with an unreadable version.
int16_t VersionManager::DataVersion() const {
  if (!initialised_) return 0;
  const auto installed = ReleaseSwitch::ReadInstalled(config_.folders.helvar);
  return static_cast<int16_t>(installed ? VersionOr0(installed->version)[3] : 0);
}

// Values that do not parse or lie out of range are ignored without notice. A change reaches only a
// `Downloader` created later, since `TransferSettings` copies the values at that moment.
void VersionManager::Adjust(int key, std::string_view value) {
  int64_t number = 0;
  try {
    number = Strings::Parse<int64_t>(value);
  } catch (const Error&) {
    return;
  }
  const std::lock_guard lock(mutex_);
  if (key == 1 && number > 0) timeoutSeconds_ = static_cast<long>(number);
  if (key == 2 && number >= 0) bufferSize_ = static_cast<long>(number);
  if (key == 3 && number >= 0) maxBytesPerSecond_ = number;
}

Downloader::Settings VersionManager::TransferSettings() const {
  const std::lock_guard lock(mutex_);
  return {Library::CaFile(), timeoutSeconds_, bufferSize_, maxBytesPerSecond_};
}

// Each output pointer may be null. Returns false, with nothing written, until the first progress
// was posted.
bool VersionManager::ProgressDetail(uint32_t* stage, uint32_t* fileInfo, uint64_t* total,
                                    uint64_t* now) const {
  const std::lock_guard lock(mutex_);
  if (!lastProgress_) return false;
  if (stage) *stage = static_cast<uint32_t>(lastProgress_->stage);
  if (fileInfo) *fileInfo = lastProgress_->fileInfo;
  if (total) *total = lastProgress_->total;
  if (now) *now = lastProgress_->now;
  return true;
}

bool VersionManager::AskToGoOn(const NimbraVersionInfo& info) {
  {
    // Cleared before the notice goes out, so that an answer given at once is not lost.
    const std::lock_guard lock(mutex_);
    answer_.reset();
  }
  Post({.kind = Event::Kind::NewVersion, .info = info});
  std::unique_lock lock(mutex_);
  answered_.wait(lock, [&] { return answer_.has_value() || cancelled_; });
  // A cancel outweighs a yes that arrived before it.
  return answer_.value_or(false) && !cancelled_;
}

void VersionManager::Run() {
  try {
    // Comes before any reading of the installed record, since the plan relies on the record and
    // the resource folder agreeing.
    ReleaseSwitch::Recover(config_.folders.helvar);
    switch (config_.kind) {
      case UpdateConfig::Kind::FirstExtract:
        FirstExtraction();
        // Posted here because `FirstExtraction` also serves as the first step of the other kinds,
        // where more work follows.
        Post({.kind = Event::Kind::Success});
        break;
      case UpdateConfig::Kind::Program:
        if (config_.archive) FirstExtraction();
        ProgramUpdate();
        break;
      case UpdateConfig::Kind::Source:
        if (config_.archive) FirstExtraction();
        SourceUpdate(false);
        break;
      case UpdateConfig::Kind::Check:
        if (config_.archive) FirstExtraction();
        SourceUpdate(true);
        break;
    }
    return;
  } catch (const UpdateCancelled&) {
    return;
  } catch (const UpdateFailure& failure) {
    lastError_ = failure.Code();
    Library::Log(2, fmt::format("update: {}", failure.what()));
  } catch (const FileError& failure) {
    // A full disk, errno 28, becomes 1 << 26 | 2 << 23 | 2 << 20 | 28 = 0x0520001C. An error
    // without an errno gets the code of a malformed list.
    lastError_ = failure.Code() ? System(kVersionManager, failure.Code())
                                : Module(kVersionManager, kMalformedList);
    Library::Log(2, fmt::format("update: {}", failure.what()));
  } catch (const std::exception& failure) {
    // The last handler takes every other standard exception, since one that left the thread would
    // end the process.
    lastError_ = Module(kVersionManager, kMalformedList);
    Library::Log(2, fmt::format("update: {}", failure.what()));
  }
  if (!cancelled_) Post({.kind = Event::Kind::Error, .stage = stage_, .code = lastError_});
}

ReleaseList VersionManager::FetchList(Downloader& downloader) {
  Progress(kGetVersion, 0, 0);
  const std::string text = downloader.Fetch(config_.serverUrl + "/filelist.json");
  try {
    return ParseReleaseList(text);
  } catch (const std::exception& failure) {
    // Rethrown with the code of this step; the general handler in `Run` would blame the version
    // manager instead.
    throw UpdateFailure(Module(kVersionAction, kMalformedList),
                        fmt::format("the server's file list is refused: {}", failure.what()));
  }
}

// Compares the target with the record and the disk. A file whose recorded entry equals the
// target's is judged by size alone, unless `deep` and the filter ask for its digest; new or
// changed files get a digest, so one already in place is not fetched again.
VersionManager::Plan VersionManager::MakePlan(const ReleaseList& target, bool deep) {
  std::map<std::string, ReleaseFile> installed;
  if (const auto record = ReleaseSwitch::ReadInstalled(config_.folders.helvar)) {
    for (const ReleaseFile& file : record->files) installed.emplace(file.path, file);
  }
  uint64_t toCheck = 0;
  for (const ReleaseFile& file : target.files) {
    if (deep && config_.Covers(file.path)) toCheck += file.size;
  }
  // Which files need their digest, checked all together before the plan is made.
  std::vector<DigestCheck> checks;
  // SIZE_MAX marks a file that needs no digest; other values are the file's position in `checks`.
  std::vector<size_t> checkOf(target.files.size(), SIZE_MAX);
  for (size_t i = 0; i < target.files.size(); ++i) {
    const ReleaseFile& file = target.files[i];
    const bool covered = deep && config_.Covers(file.path);
    const auto known = installed.find(file.path);
    if (covered || known == installed.end() || !(known->second == file)) {
      checkOf[i] = checks.size();
      checks.push_back({Files::JoinInside(config_.folders.resources, file.path), &file, covered});
    }
  }
  const bool shown = std::ranges::any_of(checks, &DigestCheck::shown);
  const std::vector<char> matches = MatchAll(checks, cancelled_, [&](uint64_t checked) {
    if (shown) Progress(kFilelistCheck, toCheck, checked);
  });
  // After a cancel, unchecked files count as not matching, so a plan made from these results would
  // fetch files that are in place.
  CheckCancel();
  Plan plan;
  for (size_t i = 0; i < target.files.size(); ++i) {
    const ReleaseFile& file = target.files[i];
    const bool present =
        checkOf[i] != SIZE_MAX
            ? matches[checkOf[i]] != 0
            : Disk::FileSize(Files::JoinInside(config_.folders.resources, file.path)) ==
                  static_cast<int64_t>(file.size);
    if (!present) {
      plan.fetch.push_back(file);
      plan.bytes += file.size;
    }
  }
  std::map<std::string, bool> wanted;
  for (const ReleaseFile& file : target.files) wanted[file.path] = true;
  for (const auto& [path, file] : installed) {
    // The link itself is examined, not its target, so a dangling link is still removed. Paths
    // already gone are left out of the plan.
    if (!wanted.contains(path) &&
        fs::exists(fs::symlink_status(Files::JoinInside(config_.folders.resources, path)))) {
      plan.removes.push_back(path);
    }
  }
  return plan;
}

// Fills the staging folder with the planned files and leaves the resource folder untouched.
void VersionManager::StageFromServer(Downloader& downloader, const Plan& plan) {
  const UpdateFolders& folders = config_.folders;
  std::vector<Downloader::Item> items;
  uint64_t staged = 0;
  for (const ReleaseFile& file : plan.fetch) {
    const std::string stage = Files::JoinInside(folders.Stage(), file.path);
    // A file staged by an interrupted run is used once it checks out again.
    if (Matches(stage, file)) {
      // Reused bytes count as done: with 40 of 100 bytes staged, progress starts at 40 and the
      // downloads add the other 60.
      staged += file.size;
      continue;
    }
    items.push_back({UrlOf(config_.serverUrl, file.path),
                     Files::JoinInside(folders.Parts(), file.path) + ".part", stage, file});
  }
  Progress(kSourceDownload, plan.bytes, staged);
  downloader.FetchAll(items, config_.maxTasks, [&](uint64_t bytes, uint32_t files) {
    speed_ = downloader.Speed();
    Progress(kSourceDownload, plan.bytes, staged + bytes, files);
  });
  speed_ = 0;
}

void VersionManager::Switch(const ReleaseList& target, const Plan& plan) {
  // This stage counts files, not bytes: 3 files to put and 2 to remove give a total of 5.
  Progress(kSourceSwitch, plan.fetch.size() + plan.removes.size(), 0);
  // Checked once more right before the move: nothing unverified enters the resource folder.
  std::vector<DigestCheck> checks;
  for (const ReleaseFile& file : plan.fetch) {
    checks.push_back({Files::JoinInside(config_.folders.Stage(), file.path), &file, false});
  }
  const std::vector<char> matches = MatchAll(checks, cancelled_, [](uint64_t) {});
  // Without this, a cancel during the check would be reported as a digest mismatch.
  CheckCancel();
  std::vector<std::string> puts;
  for (size_t i = 0; i < checks.size(); ++i) {
    if (!matches[i]) {
      throw UpdateFailure(Module(kSourceUpdateAction, kDigestMismatch),
                          fmt::format("the staged {} changed", checks[i].file->path));
    }
    puts.push_back(checks[i].file->path);
  }
  // The downloads were not flushed one by one: one flush of the file system makes them durable
  // before the switch can record them.
  if (!puts.empty()) Disk::SyncFileSystem(config_.folders.Stage());
  // The last point where a cancel stops the switch, as `Apply` is not given the flag.
  CheckCancel();
  ReleaseSwitch::Apply(config_.folders, target, puts, plan.removes);
  Progress(kSourceSwitch, puts.size() + plan.removes.size(), puts.size() + plan.removes.size());
  // The new release is already in place, so a failed clean-up is only logged and does not fail the
  // run.
  try {
    Disk::Remove(config_.folders.Stage());
    Disk::Remove(config_.folders.Parts());
  } catch (const FileError& failure) {
    Library::Log(1, fmt::format("update: leftovers stay: {}", failure.what()));
  }
}

void VersionManager::FirstExtraction() {
  Progress(kFirstExtract, 0, 0);
  FirstArchive archive(*config_.archive, kExtractAction);
  // The list inside the archive takes precedence over one lying in the same folder.
  std::optional<std::string> text = archive.Read("filelist.json");
  const std::string beside = fs::path(*config_.archive).parent_path() / "filelist.json";
  if (!text && Files::IsFile(beside)) text = Files::ReadText(beside);
  if (!text) {
    throw UpdateFailure(Module(kExtractAction, kMalformedList), "the archive has no file list");
  }
  ReleaseList packaged;
  try {
    packaged = ParseReleaseList(*text);
  } catch (const std::exception& failure) {
    throw UpdateFailure(Module(kExtractAction, kMalformedList),
                        fmt::format("the archive's file list is refused: {}", failure.what()));
  }
  ReleaseList target = packaged;
  if (config_.extract == UpdateConfig::Extract::Part) {
    // The covered folders come from the archive, the rest stays as installed.
    target.files.clear();
    // Keeping the uncovered entries in the target stops `MakePlan` from removing them. With a/1
    // and b/2 installed, a/3 and b/4 packaged and the filter "a", the target is b/2 and a/3, and
    // a/1 is removed.
    if (const auto installed = ReleaseSwitch::ReadInstalled(config_.folders.helvar)) {
      for (const ReleaseFile& file : installed->files) {
        if (!config_.Covers(file.path)) target.files.push_back(file);
      }
    }
    for (const ReleaseFile& file : packaged.files) {
      if (config_.Covers(file.path)) target.files.push_back(file);
    }
  }
  // A fix checks the digest of every file, since only a part extraction sets a filter among first
  // extractions.
  const Plan plan = MakePlan(target, config_.extract == UpdateConfig::Extract::Fix);
  uint64_t done = 0;
  for (const ReleaseFile& file : plan.fetch) {
    CheckCancel();
    Progress(kFirstExtract, plan.bytes, done);
    const std::string stage = Files::JoinInside(config_.folders.Stage(), file.path);
    archive.Extract(file.path, stage, file.size);
    if (!Matches(stage, file)) {
      // The bad copy is deleted so that it does not stay behind in the staging folder.
      Disk::Remove(stage);
      throw UpdateFailure(Module(kExtractAction, kDigestMismatch),
                          fmt::format("{} in the archive fails its check", file.path));
    }
    done += file.size;
  }
  Progress(kFirstExtract, plan.bytes, done);
  Switch(target, plan);
  Post({.kind = Event::Kind::Action, .text = kFirstExtractSuccess});
}

void VersionManager::ProgramUpdate() {
  Downloader downloader(TransferSettings(), cancelled_, kAppUpdateAction);
  const ReleaseList list = FetchList(downloader);
  const Version current = VersionOr0(config_.appVersion);
  NimbraVersionInfo info{};
  info.isNormalVersion = 1;
  // The package is looked at only when the list has one, and an equal version is not an update.
  const bool needed = list.app && ParseVersion(list.app->version) > current;
  if (needed) {
    info.isAppUpdating = info.isNeedUpdating = 1;
    info.isForcedUpdating = current < ParseVersion(list.app->minVersion);
    Version offered = ParseVersion(list.app->version);
    offered[3] = 0;
    SetVersion(info, offered);
    info.needDownloadSize = list.app->size;
  } else {
    Version own = current;
    own[3] = 0;
    SetVersion(info, own);
  }
  // The client is asked even when nothing is newer; a no ends the run without a further event.
  if (!AskToGoOn(info)) return;
  if (!needed) {
    Post({.kind = Event::Kind::Success});
    return;
  }
  const AppPackage& app = *list.app;
  const std::string name(Strings::AfterLast(app.path, '/'));
  const std::string file = config_.folders.temp + "/app/" + name;
  const ReleaseFile entry{app.path, app.size, app.sha256};
  // A package left by an earlier run is used again if its digest still matches.
  if (!Matches(file, entry)) {
    Progress(kAppDownload, app.size, 0);
    downloader.FetchAll({{UrlOf(config_.serverUrl, app.path),
                          config_.folders.Parts() + "/app/" + name + ".part", file, entry}},
                        1, [&](uint64_t bytes, uint32_t files) {
                          speed_ = downloader.Speed();
                          Progress(kAppDownload, app.size, bytes, files);
                        });
  }
  speed_ = 0;
  Progress(kAppCheck, app.size, app.size);
  if (!Matches(file, entry)) {
    throw UpdateFailure(Module(kAppUpdateAction, kDigestMismatch), "the package fails its check");
  }
  // The run ends with this notice instead of a success event. The path is made absolute because
  // the configured folder may be relative.
  Post({.kind = Event::Kind::InstallApk, .text = fs::absolute(file).string()});
}

void VersionManager::SourceUpdate(bool checkEveryFile) {
  const uint32_t component = checkEveryFile ? kFilelistCheckAction : kSourceUpdateAction;
  Downloader downloader(TransferSettings(), cancelled_, component);
  const ReleaseList list = FetchList(downloader);
  const Version offered = ParseVersion(list.version);
  // Checked before any planning, so a release for another application version touches no file.
  if (!SameApplication(offered, VersionOr0(config_.appVersion))) {
    throw UpdateFailure(Module(kVersionAction, kAppTooOld),
                        fmt::format("the release {} is not for the application {}", list.version,
                                    config_.appVersion));
  }
  if (!checkEveryFile) Progress(kPrepareUpdate, 0, 0);
  // Planned before the question, because the notice must carry the download size.
  const Plan plan = MakePlan(list, checkEveryFile);
  const auto installed = ReleaseSwitch::ReadInstalled(config_.folders.helvar);
  // An empty plan can still need a switch: when all files match but the record is missing or names
  // another version, `Switch` runs without files so that the record is written.
  const bool needed = !plan.Empty() || !installed || installed->version != list.version ||
                      offered > VersionOr0(config_.sourceVersion);
  NimbraVersionInfo info{};
  info.isNeedUpdating = needed;
  info.isNormalVersion = 1;
  SetVersion(info, offered);
  info.needDownloadSize = plan.bytes;
  if (!AskToGoOn(info)) return;
  if (needed) {
    StageFromServer(downloader, plan);
    Switch(list, plan);
  }
  Post({.kind = Event::Kind::Success});
}
