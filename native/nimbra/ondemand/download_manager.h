#pragma once

// On-demand download of the files of a release tree (as `farm-pack release` makes one): single
// files, folders and lists, up to `max_down_task` tasks at once, the highest priority first, each
// on a worker thread, through the updater's downloader, so that a broken or paused transfer
// resumes from its part file. Files land
// in the resource folder only once their size and digest match. What the caller must hear is
// queued and delivered by `Deliver`, on the caller's thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "nimbra/porvin/release_list.h"

class DownloadManager {
 public:
  static constexpr uint64_t kNone = ~uint64_t{0};

  /// The receivers, as the C entries hand them over.
  struct Receivers {
    std::function<void(bool ok, uint32_t code)> initReturn;
    std::function<void(uint32_t stage, uint64_t now, uint64_t total)> initProgress;
    std::function<void(uint64_t task, uint64_t file, bool ok, uint32_t code)> downloadReturn;
    std::function<void(uint64_t task, uint64_t now, uint64_t total)> downloadProgress;
    std::function<void(bool ok, uint32_t code)> restoreReturn;
    std::function<void(uint32_t stage, uint64_t now, uint64_t total)> restoreProgress;
    std::function<void(uint64_t task, uint64_t file, bool ok, uint32_t code, uint32_t kind,
                       const std::string& text)>
        batchReturn;
    std::function<void(uint64_t task, uint64_t now, uint64_t total)> batchProgress;
  };

  /// One callback of the caller, recorded on the worker and run by `Deliver`.
  using Report = std::function<void(const Receivers&)>;

  DownloadManager() = default;
  ~DownloadManager();
  DownloadManager(const DownloadManager&) = delete;
  DownloadManager& operator=(const DownloadManager&) = delete;

  /// Reads the JSON configuration and fetches the file list on the worker; false for a malformed
  /// configuration. The outcome comes as the init return.
  bool Init(const std::string& config, Receivers receivers);
  void Uninit();
  /// Runs the reports that are due, unless the receivers were dropped meanwhile.
  void Deliver();
  /// Forgets the receivers: nothing more is delivered.
  void DropReceivers();

  uint64_t FileId(const std::string& path);
  bool IsReady(uint64_t file);
  uint64_t Size(uint64_t file);
  uint64_t Downloaded(uint64_t file);
  std::optional<std::string> Md5(uint64_t file);
  bool RemoveFile(uint64_t file);
  bool SetFileStatus(uint64_t file, uint32_t status, const std::string& md5);

  uint64_t DownloadFile(uint64_t file, bool force, uint32_t priority);
  uint64_t DownloadFolder(const std::string& folder, bool subFolders, uint32_t priority);
  void PrepareList();
  bool AddToList(uint64_t file);
  uint64_t DownloadList(uint32_t priority);
  uint64_t Restore(uint32_t priority);
  bool Pause(uint64_t task);
  bool Resume(uint64_t task);
  bool Remove(uint64_t task);
  bool SetPriority(uint64_t task, uint32_t priority);

  /// Counts of a folder's files: all, ready, not ready; and their bytes in all and downloaded.
  bool FolderCounts(const std::string& folder, bool subFolders, uint32_t* total, uint32_t* ready,
                    uint32_t* notReady);
  uint64_t FolderSize(const std::string& folder, bool subFolders, bool downloadedOnly);

  void SetMaxSpeed(uint64_t bytesPerSecond) { maxSpeed_ = bytesPerSecond; }
  bool SetParallel(uint32_t files);
  /// How many tasks run at once, from 1 to 16.
  bool SetMaxTasks(uint32_t tasks);
  /// Bytes per second of all running tasks together.
  double Speed();

 private:
  enum class Kind { kFile, kBatch, kRestore };
  struct Task {
    uint64_t id;
    Kind kind;
    std::vector<uint64_t> files;
    uint32_t priority;
    bool paused = false;
    bool running = false;
    std::atomic<bool> stop = false;
    std::atomic<double> speed = 0;
  };

  void Run();
  // With the lock held: enough workers for `maxTasks_`.
  void StartWorkers();
  // With the lock held: whether a running task fetches a file of `task`.
  bool SharesFiles(const Task& task) const;
  void Post(Report report);
  void RunTask(Task& task);
  void RunRestore(Task& task);
  std::vector<uint64_t> FolderFiles(const std::string& folder, bool subFolders);
  std::string LocalPath(uint64_t file) const;
  uint64_t Add(Kind kind, std::vector<uint64_t> files, uint32_t priority);
  bool Known(uint64_t file) const;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread worker_;  // fetches the list, then works as one of the pool
  std::vector<std::thread> pool_;
  bool ending_ = false;
  bool listed_ = false;  // the file list has come
  std::string server_;
  std::string resources_;
  uint32_t parallel_ = 3;
  uint32_t maxTasks_ = 6;
  uint32_t runningCount_ = 0;
  std::atomic<uint64_t> maxSpeed_ = 0;
  std::vector<ReleaseFile> files_;
  std::set<uint64_t> ready_;
  std::vector<uint64_t> list_;
  std::map<uint64_t, std::unique_ptr<Task>> tasks_;
  uint64_t nextTask_ = 1;
  std::deque<Report> reports_;
  std::shared_ptr<Receivers> receivers_;
};
