#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "nimbra/nimbra_entries.h"
#include "nimbra/porvin/downloader.h"
#include "nimbra/porvin/update_config.h"

/// The receivers of one callback object, as `CreateVersionInfoCallBack` was given them.
struct VersionCallbacks {
  NimbraOnGetNewVersionInfo onGetNewVersionInfo;
  NimbraOnProgress onProgress;
  NimbraOnProgressDetail onProgressDetail;
  NimbraOnError onError;
  NimbraOnSuccess onSuccess;
  NimbraSaveConfig saveConfig;
  NimbraOnNoticeInstallApk onNoticeInstallApk;
  NimbraOnActionMsg onActionMsg;
  NimbraOnNoticeSourceExtract onNoticeSourceExtract;
  NimbraOnPorvinIOSBGDownloadDone onPorvinIOSBGDownloadDone;
  void* token;
};

/// One update run: its work happens on a thread of its own, and what it has to report waits in a
/// queue until the owner's thread polls. The owner may cancel, poll and destroy it from inside
/// one of its own callbacks; it keeps the manager alive for the length of each entry call.
class VersionManager {
 public:
  VersionManager() = default;
  VersionManager(const VersionManager&) = delete;
  VersionManager& operator=(const VersionManager&) = delete;
  /// Cancels the run and waits for its thread.
  ~VersionManager();

  bool Init(const VersionCallbacks& callbacks, std::string_view config);
  bool Start();
  bool SetNextStage(bool goOn);
  /// Delivers the callbacks that are due. Does nothing while a poll of this manager runs.
  void Poll();
  /// Ends the work; no callback is delivered from now on.
  void Cancel();

  uint32_t LastError() const { return lastError_; }
  int16_t DataVersion() const;
  uint32_t Speed() const { return speed_; }
  /// See DynamicAdjustPorvinSystemParameter.
  void Adjust(int key, std::string_view value);
  bool ProgressDetail(uint32_t* stage, uint32_t* fileInfo, uint64_t* total, uint64_t* now) const;

 private:
  struct Event {
    enum class Kind { NewVersion, Progress, Error, Success, InstallApk, Action } kind;
    NimbraVersionInfo info{};
    int32_t stage = 0;
    uint32_t fileInfo = 0;
    uint64_t total = 0;
    uint64_t now = 0;
    uint32_t code = 0;
    std::string text;
  };
  struct Plan {
    std::vector<ReleaseFile> fetch;
    std::vector<std::string> removes;
    uint64_t bytes = 0;
    bool Empty() const { return fetch.empty() && removes.empty(); }
  };

  void Run();
  void Post(Event event);
  void Progress(int32_t stage, uint64_t total, uint64_t now, uint32_t fileInfo = 0);
  void Deliver(const Event& event);
  /// Reports a version and waits for the owner's answer; false ends the run.
  bool AskToGoOn(const NimbraVersionInfo& info);
  void CheckCancel() const;
  Downloader::Settings TransferSettings() const;

  void FirstExtraction();
  void ProgramUpdate();
  void SourceUpdate(bool checkEveryFile);

  ReleaseList FetchList(Downloader& downloader);
  /// What brings the resource folder to `target`. `deep` checks the digest of every covered file;
  /// otherwise a file that the installed record lists with the same digest needs only its size.
  Plan MakePlan(const ReleaseList& target, bool deep);
  void StageFromServer(Downloader& downloader, const Plan& plan);
  void Switch(const ReleaseList& target, const Plan& plan);

  UpdateConfig config_;
  VersionCallbacks callbacks_{};
  bool initialised_ = false;
  std::thread worker_;
  std::atomic<bool> cancelled_ = false;
  std::atomic<uint32_t> lastError_ = 0;
  std::atomic<uint32_t> speed_ = 0;
  std::atomic<int32_t> stage_ = 0;
  // Owned by the polling thread.
  bool polling_ = false;

  mutable std::mutex mutex_;
  std::condition_variable answered_;
  std::vector<Event> events_;
  std::optional<bool> answer_;
  std::optional<Event> lastProgress_;
  long timeoutSeconds_ = 30;
  long bufferSize_ = 0;
  int64_t maxBytesPerSecond_ = 0;
};
