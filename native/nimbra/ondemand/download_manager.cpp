/*
 * Downloads the files of a release list over HTTPS into a resource folder, in the background, and
 * remembers which of them are ready. Init starts a worker that fetches the list and then, with a
 * pool of like workers, takes queued tasks by priority; each task transfers files or rechecks the
 * disk. Callers and workers meet in the state under mutex_, with wake_ rousing idle workers.
 * Workers don't call the receivers themselves: they queue reports, which run on whichever thread
 * calls Deliver. File ids are indexes into the list, so they mean nothing until it has loaded.
 */
#include "nimbra/ondemand/download_manager.h"

#include <fmt/core.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>

#include "base/json.h"
#include "nimbra/porvin/disk.h"
#include "nimbra/porvin/downloader.h"
#include "nimbra/porvin/library_state.h"
#include "nimbra/porvin/update_error.h"

namespace {

// The download plug-in's component in the update error layout.
constexpr uint32_t kComponent = 13;
// Stages of the start and of a restore.
constexpr uint32_t kInitStart = 0, kInitFileList = 4;
constexpr uint32_t kRestoreStart = 0, kRestoreLoad = 1, kRestoreCheck = 2, kRestoreEnd = 3;
// Kinds of batch report.
constexpr uint32_t kBatchTask = 0, kFileTask = 1;
// Where part files wait, below the resource folder.
constexpr const char* kParts = ".ondemand-parts";

// Returns lowercase hex. An empty string means the file could not be opened, since even an empty
// file has a 32-character digest.
std::string Md5OfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  EVP_DigestInit_ex(context, EVP_md5(), nullptr);
  char chunk[65536];
  // The last read usually falls short and fails, yet gcount still tells how many bytes it got. A
  // file of 70000 bytes is hashed as 65536 and then 4464; testing the read alone would lose the
  // tail.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    EVP_DigestUpdate(context, chunk, static_cast<size_t>(in.gcount()));
  }
  unsigned char digest[16];
  unsigned int size = 0;
  EVP_DigestFinal_ex(context, digest, &size);
  EVP_MD_CTX_free(context);
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

// Matches whole folder names: folder "a" takes "a/x" but not "ab/x". Without subFolders, any
// further slash after the prefix rules a path out, so "a/b/x" is not in "a". An empty folder, or
// one of slashes only, stands for the root.
bool InFolder(const std::string& path, const std::string& folder, bool subFolders) {
  std::string prefix = folder;
  while (prefix.ends_with('/')) prefix.pop_back();
  if (!prefix.empty()) {
    if (!path.starts_with(prefix + "/")) return false;
    prefix += "/";
  }
  return subFolders || path.find('/', prefix.size()) == std::string::npos;
}

}  // namespace

DownloadManager::~DownloadManager() { Uninit(); }

// Returns false at once for settings it can't use or when already started. True means only that
// the worker runs; whether the list loaded comes later through initReturn.
bool DownloadManager::Init(const std::string& config, Receivers receivers) {
  Json settings;
  try {
    settings = ParseJson(config);
  } catch (const std::exception&) {
    return false;
  }
  const std::string server = settings.value("brondel_server", "");
  std::string resources = settings.value("res_dir", "");
  if (!server.starts_with("https://") || resources.empty()) return false;
  // A relative folder is put below the data folder: "pak" with data folder "/d/app" becomes
  // "/d/app/pak".
  if (!resources.starts_with('/')) {
    const std::string data = Library::DataFolder();
    if (data.empty() || !IsCleanPath(resources)) return false;
    resources = data + "/" + resources;
  }
  const std::lock_guard lock(mutex_);
  // The thread stays joinable even after the list failed to load, so a new Init needs an Uninit
  // first.
  if (worker_.joinable()) return false;
  server_ = server;
  while (server_.ends_with('/')) server_.pop_back();
  resources_ = resources;
  maxSpeed_ = settings.value("max_down_speed", uint64_t{0});
  parallel_ = std::clamp(settings.value("max_download_pertask", 3u), 1u, 16u);
  maxTasks_ = std::clamp(settings.value("max_down_task", 6u), 1u, 16u);
  const bool check = settings.value("need_check", false);
  receivers_ = std::make_shared<Receivers>(std::move(receivers));
  ending_ = false;
  worker_ = std::thread([this, check] {
    Post([](const Receivers& r) {
      if (r.initProgress) r.initProgress(kInitStart, 0, 1);
    });
    try {
      const std::atomic<bool> cancelled = false;
      Downloader downloader({.caFile = Library::CaFile()}, cancelled, kComponent);
      ReleaseList list = ParseReleaseList(downloader.Fetch(server_ + "/filelist.json"));
      std::set<uint64_t> ready;
      // With a check, what lies on the disk already counts once its digest matches.
      if (check) {
        // The disk check runs before the lock is taken, so other calls are not held up while files
        // are read.
        for (uint64_t id = 0; id < list.files.size(); ++id) {
          if (Matches(resources_ + "/" + list.files[id].path, list.files[id])) ready.insert(id);
        }
      }
      {
        // List, ready set and listed_ change under one lock, so a caller sees either no list or
        // the whole of it.
        const std::lock_guard lock(mutex_);
        files_ = std::move(list.files);
        ready_ = std::move(ready);
        listed_ = true;
        StartWorkers();
      }
      Post([](const Receivers& r) {
        if (r.initProgress) r.initProgress(kInitFileList, 1, 1);
        if (r.initReturn) r.initReturn(true, 0);
      });
    } catch (const UpdateFailure& failure) {
      const uint32_t code = failure.Code();
      Post([code](const Receivers& r) {
        if (r.initReturn) r.initReturn(false, code);
      });
      // Leaves without entering Run and with listed_ still false, so the calls that queue tasks
      // keep returning kNone.
      return;
    } catch (const std::exception&) {
      const uint32_t code = UpdateError::Module(kComponent, UpdateError::kMalformedList);
      Post([code](const Receivers& r) {
        if (r.initReturn) r.initReturn(false, code);
      });
      return;
    }
    // With the list loaded, this thread turns into an ordinary worker.
    Run();
  });
  return true;
}

// Stops transfers, joins the threads and drops queued tasks and undelivered reports. The joins
// happen without mutex_, because workers need it to finish their current task.
void DownloadManager::Uninit() {
  {
    // Set under the lock, so a worker can't test ending_ and then fall asleep just after the
    // notification has gone out.
    const std::lock_guard lock(mutex_);
    ending_ = true;
    for (const auto& [id, task] : tasks_) task->stop = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  // The pool grows only under the lock while the list worker runs, which has ended by now.
  for (std::thread& worker : pool_) worker.join();
  pool_.clear();
  const std::lock_guard lock(mutex_);
  runningCount_ = 0;
  // Only after the joins, as a running worker holds a plain pointer into tasks_.
  tasks_.clear();
  reports_.clear();
  listed_ = false;
}

void DownloadManager::DropReceivers() {
  const std::lock_guard lock(mutex_);
  receivers_.reset();
  reports_.clear();
}

// Takes mutex_, so it is called with the lock released. Without receivers the report is dropped
// rather than kept for later.
void DownloadManager::Post(Report report) {
  const std::lock_guard lock(mutex_);
  if (receivers_) reports_.push_back(std::move(report));
}

// Runs queued reports on the calling thread until none are left, including those added meanwhile.
void DownloadManager::Deliver() {
  for (;;) {
    Report report;
    std::shared_ptr<Receivers> receivers;
    {
      const std::lock_guard lock(mutex_);
      // Read again for each: a receiver may drop the receivers, which then hear nothing more.
      if (reports_.empty() || !receivers_) return;
      report = std::move(reports_.front());
      reports_.pop_front();
      receivers = receivers_;
    }
    // Called without the lock, so a receiver may call back into the manager. The shared pointer
    // copy keeps the receivers alive even if this very call drops them.
    report(*receivers);
  }
}

bool DownloadManager::Known(uint64_t file) const { return listed_ && file < files_.size(); }

// Does no range check: the caller holds mutex_ and has an id already known to be in the list.
std::string DownloadManager::LocalPath(uint64_t file) const {
  return resources_ + "/" + files_[file].path;
}

uint64_t DownloadManager::FileId(const std::string& path) {
  const std::lock_guard lock(mutex_);
  for (uint64_t id = 0; listed_ && id < files_.size(); ++id) {
    if (files_[id].path == path) return id;
  }
  return kNone;
}

bool DownloadManager::IsReady(uint64_t file) {
  const std::lock_guard lock(mutex_);
  return ready_.contains(file);
}

uint64_t DownloadManager::Size(uint64_t file) {
  const std::lock_guard lock(mutex_);
  return Known(file) ? files_[file].size : 0;
}

// A ready file counts in full, another by the size of its part file: 500 bytes fetched of 2000
// gives 500.
uint64_t DownloadManager::Downloaded(uint64_t file) {
  const std::lock_guard lock(mutex_);
  if (!Known(file)) return 0;
  if (ready_.contains(file)) return files_[file].size;
  const int64_t part = Disk::FileSize(resources_ + "/" + kParts + "/" + files_[file].path);
  return part > 0 ? static_cast<uint64_t>(part) : 0;
}

std::optional<std::string> DownloadManager::Md5(uint64_t file) {
  std::string path;
  {
    const std::lock_guard lock(mutex_);
    if (!ready_.contains(file)) return std::nullopt;
    // Only the path is taken under the lock; hashing a large file must not block the workers.
    path = LocalPath(file);
  }
  std::string digest = Md5OfFile(path);
  if (digest.empty()) return std::nullopt;
  return digest;
}

bool DownloadManager::RemoveFile(uint64_t file) {
  const std::lock_guard lock(mutex_);
  if (!Known(file)) return false;
  ready_.erase(file);
  std::error_code ignored;
  std::filesystem::remove(LocalPath(file), ignored);
  return true;
}

bool DownloadManager::SetFileStatus(uint64_t file, uint32_t status, const std::string& md5) {
  std::string path;
  {
    const std::lock_guard lock(mutex_);
    if (!Known(file)) return false;
    path = LocalPath(file);
    // Any status but normal makes the file count as missing, even where it stays on the disk.
    if (status != 0) ready_.erase(file);
  }
  constexpr uint32_t kNormal = 0, kDelete = 2;
  // RemoveFile takes the lock itself, which is why the block above has already released it.
  if (status == kDelete) return RemoveFile(file);
  if (status != kNormal) return true;
  // A file counts as there only with the digest the caller names.
  if (md5.empty() || Md5OfFile(path) != md5) return false;
  const std::lock_guard lock(mutex_);
  ready_.insert(file);
  return true;
}

// The caller holds mutex_ and has checked the files. A kFile or kBatch task needs at least one,
// since RunTask reads the first.
uint64_t DownloadManager::Add(Kind kind, std::vector<uint64_t> files, uint32_t priority) {
  const uint64_t id = nextTask_++;
  auto task = std::make_unique<Task>();
  task->id = id;
  task->kind = kind;
  task->files = std::move(files);
  task->priority = priority;
  tasks_[id] = std::move(task);
  wake_.notify_all();
  return id;
}

uint64_t DownloadManager::DownloadFile(uint64_t file, bool force, uint32_t priority) {
  const std::lock_guard lock(mutex_);
  if (!Known(file)) return kNone;
  // Without this, RunTask skips a ready file and counts it as already fetched.
  if (force) ready_.erase(file);
  return Add(Kind::kFile, {file}, priority);
}

// The caller holds mutex_. Gives nothing while no list is loaded.
std::vector<uint64_t> DownloadManager::FolderFiles(const std::string& folder, bool subFolders) {
  std::vector<uint64_t> found;
  for (uint64_t id = 0; listed_ && id < files_.size(); ++id) {
    if (InFolder(files_[id].path, folder, subFolders)) found.push_back(id);
  }
  return found;
}

uint64_t DownloadManager::DownloadFolder(const std::string& folder, bool subFolders,
                                         uint32_t priority) {
  const std::lock_guard lock(mutex_);
  std::vector<uint64_t> files = FolderFiles(folder, subFolders);
  if (files.empty()) return kNone;
  return Add(Kind::kBatch, std::move(files), priority);
}

void DownloadManager::PrepareList() {
  const std::lock_guard lock(mutex_);
  list_.clear();
}

bool DownloadManager::AddToList(uint64_t file) {
  const std::lock_guard lock(mutex_);
  if (!Known(file)) return false;
  // A file added twice is kept once, and the second call still returns true.
  if (std::find(list_.begin(), list_.end(), file) == list_.end()) list_.push_back(file);
  return true;
}

uint64_t DownloadManager::DownloadList(uint32_t priority) {
  const std::lock_guard lock(mutex_);
  if (list_.empty()) return kNone;
  // The exchange empties the list, so the next batch starts afresh while the task owns these
  // files.
  return Add(Kind::kBatch, std::exchange(list_, {}), priority);
}

uint64_t DownloadManager::Restore(uint32_t priority) {
  const std::lock_guard lock(mutex_);
  if (!listed_) return kNone;
  // The task carries no files, so SharesFiles never holds it back.
  return Add(Kind::kRestore, {}, priority);
}

// For a running task, stop ends the transfer and paused tells Run to keep the task afterwards. A
// waiting one is simply passed over when tasks are picked.
bool DownloadManager::Pause(uint64_t task) {
  const std::lock_guard lock(mutex_);
  const auto found = tasks_.find(task);
  if (found == tasks_.end()) return false;
  found->second->paused = true;
  found->second->stop = true;
  return true;
}

bool DownloadManager::Resume(uint64_t task) {
  const std::lock_guard lock(mutex_);
  const auto found = tasks_.find(task);
  if (found == tasks_.end() || !found->second->paused) return false;
  found->second->paused = false;
  wake_.notify_all();
  return true;
}

bool DownloadManager::Remove(uint64_t task) {
  const std::lock_guard lock(mutex_);
  const auto found = tasks_.find(task);
  if (found == tasks_.end()) return false;
  found->second->stop = true;
  // A running task is dropped by its worker once it stops.
  if (!found->second->running) tasks_.erase(found);
  return true;
}

// Counts at the next pick only; a running task is not interrupted for a more urgent one.
bool DownloadManager::SetPriority(uint64_t task, uint32_t priority) {
  const std::lock_guard lock(mutex_);
  const auto found = tasks_.find(task);
  if (found == tasks_.end()) return false;
  found->second->priority = priority;
  return true;
}

bool DownloadManager::SetParallel(uint32_t files) {
  if (files < 1 || files > 16) return false;
  const std::lock_guard lock(mutex_);
  // Read when a task starts its transfer, so it applies to tasks started from then on.
  parallel_ = files;
  return true;
}

bool DownloadManager::SetMaxTasks(uint32_t tasks) {
  if (tasks < 1 || tasks > 16) return false;
  const std::lock_guard lock(mutex_);
  maxTasks_ = tasks;
  // A higher limit needs more threads. A lower one ends none: the count check in Run keeps the
  // surplus idle, and tasks already running go on to their end.
  if (listed_ && !ending_) StartWorkers();
  wake_.notify_all();
  return true;
}

double DownloadManager::Speed() {
  const std::lock_guard lock(mutex_);
  double total = 0;
  for (const auto& [id, task] : tasks_) total += task->running ? task->speed.load() : 0;
  return total;
}

// With 5 files of which 3 are ready it gives 5, 3 and 2 and returns false. True needs every file
// ready and at least one file; each output may be null.
bool DownloadManager::FolderCounts(const std::string& folder, bool subFolders, uint32_t* total,
                                   uint32_t* ready, uint32_t* notReady) {
  const std::lock_guard lock(mutex_);
  if (!listed_) return false;
  const std::vector<uint64_t> files = FolderFiles(folder, subFolders);
  uint32_t done = 0;
  for (const uint64_t file : files) done += ready_.contains(file) ? 1 : 0;
  if (total) *total = static_cast<uint32_t>(files.size());
  if (ready) *ready = done;
  if (notReady) *notReady = static_cast<uint32_t>(files.size()) - done;
  return !files.empty() && done == files.size();
}

uint64_t DownloadManager::FolderSize(const std::string& folder, bool subFolders,
                                     bool downloadedOnly) {
  const std::lock_guard lock(mutex_);
  uint64_t bytes = 0;
  for (const uint64_t file : FolderFiles(folder, subFolders)) {
    // Part files don't count: with downloadedOnly a file adds its full size or nothing.
    if (!downloadedOnly || ready_.contains(file)) bytes += files_[file].size;
  }
  return bytes;
}

// The caller holds mutex_. A limit of 6 gives 5 pool threads beside the list worker.
void DownloadManager::StartWorkers() {
  // The list worker is one of them.
  while (pool_.size() + 1 < maxTasks_) pool_.emplace_back([this] { Run(); });
}

// The caller holds mutex_. The task asked about is not running itself, so it can't clash with its
// own entry.
bool DownloadManager::SharesFiles(const Task& task) const {
  // Two transfers of one file would write one part file.
  for (const auto& [id, other] : tasks_) {
    if (!other->running) continue;
    for (const uint64_t file : task.files) {
      if (std::find(other->files.begin(), other->files.end(), file) != other->files.end()) {
        return true;
      }
    }
  }
  return false;
}

void DownloadManager::Run() {
  for (;;) {
    Task* task = nullptr;
    {
      std::unique_lock lock(mutex_);
      const auto pick = [&] {
        task = nullptr;
        if (runningCount_ >= maxTasks_) return;
        for (const auto& [id, candidate] : tasks_) {
          if (!candidate->paused && !candidate->running && !SharesFiles(*candidate) &&
              (!task || candidate->priority > task->priority)) {
            task = candidate.get();
          }
        }
      };
      wake_.wait(lock, [&] {
        if (ending_) return true;
        pick();
        return task != nullptr;
      });
      if (ending_) return;
      // A pause leaves stop set, and without this reset a resumed task would be cancelled at once.
      // Marking it running under the same lock keeps a second worker from picking it.
      task->stop = false;
      task->running = true;
      ++runningCount_;
    }
    if (task->kind == Kind::kRestore) {
      RunRestore(*task);
    } else {
      RunTask(*task);
    }
    {
      const std::lock_guard lock(mutex_);
      task->running = false;
      task->speed = 0;
      --runningCount_;
      // A paused task waits for its resume; any other is over.
      if (!task->paused) tasks_.erase(task->id);
    }
    // The end of a task frees a slot and its files, so tasks held back by the limit or by
    // SharesFiles may now start.
    wake_.notify_all();
  }
}

// Builds the transfers from the files not yet ready, so a resumed task skips what it has already
// marked as ready.
void DownloadManager::RunTask(Task& task) {
  std::vector<Downloader::Item> items;
  std::vector<uint64_t> ids;
  uint64_t total = 0, already = 0;
  {
    const std::lock_guard lock(mutex_);
    for (const uint64_t file : task.files) {
      total += files_[file].size;
      if (ready_.contains(file)) {
        // Ready files count in both sums. With files of 100, 200 and 300 bytes, the first one
        // ready, progress after 50 new bytes reads 150 of 600.
        already += files_[file].size;
        continue;
      }
      const std::string part = resources_ + "/" + kParts + "/" + files_[file].path;
      Disk::CreateFolders(std::filesystem::path(part).parent_path().string());
      Disk::CreateFolders(std::filesystem::path(LocalPath(file)).parent_path().string());
      // A file there that nobody checked is not taken for a finished one.
      std::error_code ignored;
      // It must go before the transfer, because finished below takes a file of the right size at
      // the final path as landed.
      std::filesystem::remove(LocalPath(file), ignored);
      items.push_back({server_ + "/" + files_[file].path, part, LocalPath(file), files_[file]});
      ids.push_back(file);
    }
  }
  const bool batch = task.kind == Kind::kBatch;
  const uint64_t id = task.id;
  uint32_t reported = 0;
  const auto finished = [&](uint32_t upTo) {
    // Items finish in no fixed order: report those whose file has landed.
    for (size_t i = 0; i < ids.size() && reported < upTo; ++i) {
      // Already reported by an earlier call. This keeps each file to one report although the scan
      // starts from the front each time.
      if (IsReady(ids[i])) continue;
      if (Disk::FileSize(items[i].finalPath) != static_cast<int64_t>(items[i].entry.size)) continue;
      {
        const std::lock_guard lock(mutex_);
        ready_.insert(ids[i]);
      }
      ++reported;
      const uint64_t file = ids[i];
      if (batch) {
        Post([id, file](const Receivers& r) {
          if (r.batchReturn) r.batchReturn(id, file, true, 0, kFileTask, "");
        });
      }
    }
  };
  try {
    Downloader downloader({.caFile = Library::CaFile(),
                           .maxBytesPerSecond = static_cast<curl_off_t>(maxSpeed_.load())},
                          task.stop, kComponent);
    downloader.FetchAll(items, static_cast<int>(parallel_), [&](uint64_t bytes, uint32_t done) {
      task.speed = downloader.Speed();
      finished(done);
      const uint64_t now = already + bytes;
      Post([id, batch, now, total](const Receivers& r) {
        const auto& progress = batch ? r.batchProgress : r.downloadProgress;
        if (progress) progress(id, now, total);
      });
    });
    // Catches files that the progress calls had not yet reported, before the task's own result is
    // posted.
    finished(static_cast<uint32_t>(ids.size()));
  } catch (const UpdateCancelled&) {
    return;  // paused or removed; a resume goes on from the part files
  } catch (const UpdateFailure& failure) {
    const uint32_t code = failure.Code();
    const uint64_t file = task.files.size() == 1 ? task.files.front() : kNone;
    Post([id, batch, file, code](const Receivers& r) {
      if (batch && r.batchReturn) {
        r.batchReturn(id, kNone, false, code, kBatchTask, "");
      } else if (!batch && r.downloadReturn) {
        r.downloadReturn(id, file, false, code);
      }
    });
    return;
  }
  const uint64_t file = task.files.front();
  Post([id, batch, file](const Receivers& r) {
    if (batch && r.batchReturn) {
      r.batchReturn(id, kNone, true, 0, kBatchTask, "");
    } else if (!batch && r.downloadReturn) {
      r.downloadReturn(id, file, true, 0);
    }
  });
}

// Checks the disk against the list and downloads nothing. It only adds to ready_; a file that no
// longer matches is not taken out.
void DownloadManager::RunRestore(Task& task) {
  const auto progress = [this](uint32_t stage, uint64_t now, uint64_t total) {
    Post([stage, now, total](const Receivers& r) {
      if (r.restoreProgress) r.restoreProgress(stage, now, total);
    });
  };
  progress(kRestoreStart, 0, 1);
  std::vector<ReleaseFile> files;
  std::string resources;
  {
    const std::lock_guard lock(mutex_);
    // Works on copies, so the long check runs without the lock.
    files = files_;
    resources = resources_;
  }
  progress(kRestoreLoad, 1, 1);
  std::set<uint64_t> ready;
  for (uint64_t id = 0; id < files.size() && !task.stop; ++id) {
    if (Matches(resources + "/" + files[id].path, files[id])) ready.insert(id);
    progress(kRestoreCheck, id + 1, files.size());
  }
  // A stopped check keeps nothing and reports no result; after a resume it begins again with the
  // first file.
  if (task.stop) return;
  {
    const std::lock_guard lock(mutex_);
    ready_.insert(ready.begin(), ready.end());
  }
  progress(kRestoreEnd, 1, 1);
  Post([](const Receivers& r) {
    if (r.restoreReturn) r.restoreReturn(true, 0);
  });
}
