// The update system's archive data: a data manager over one zip archive, its reader and query,
// and a downloader that fetches archives and single files by address into the data folder. The
// downloader's callbacks are delivered in `DataMgrPollCallback`, on the caller's thread.

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "base/json.h"
#include "nimbra/archive/archive.h"
#include "nimbra/nimbra_entries.h"
#include "nimbra/porvin/disk.h"
#include "nimbra/porvin/downloader.h"
#include "nimbra/porvin/library_state.h"
#include "nimbra/porvin/release_list.h"
#include "nimbra/porvin/update_error.h"

namespace {

// Error numbers in the update layout, for the data manager's components.
constexpr uint32_t kComponent = 12;
const uint32_t kBadConfig = UpdateError::Module(kComponent, UpdateError::kMalformedConfig);
const uint32_t kNoArchive = UpdateError::Module(kComponent, UpdateError::kMissingArchive);
const uint32_t kBadArgument = UpdateError::Module(kComponent, UpdateError::kUnsupportedKind);

struct Callback {
  NimbraOnDownloadError onError;
  NimbraOnDownloadSuccess onSuccess;
  NimbraOnDownloadProgress onProgress;
  void* context;
};

struct Task {
  uint32_t id;
  std::string url;
  std::string path;  // empty: a file of the archive, which is there already
  uint8_t priority;
  NimbraDownloadInfo info{};
  bool done = false;
};

struct Report {
  enum { kError, kSuccess, kProgress } kind;
  uint32_t task;
  uint32_t code = 0;
  NimbraDownloadInfo info{};
};

struct Loader;

struct Manager {
  std::unique_ptr<Archive> archive;
  std::string name;
  uint32_t lastError = 0;
  uint32_t readerError = 0;
  uint32_t queryError = 0;
  std::map<uint32_t, std::vector<uint32_t>> finds;  // find handle: ids still to give
  uint32_t nextFind = 1;
  std::shared_ptr<Loader> loader;
};

// Fetches one task at a time, highest priority first, on a thread of its own.
struct Loader {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Task> queue;
  std::deque<Report> reports;
  std::map<uint32_t, NimbraDownloadInfo> infos;
  std::atomic<bool> cancelled = false;
  bool paused = true;
  bool progress = false;
  uint32_t nextTask = 1;
  uint32_t lastError = 0;
  std::atomic<uint32_t> speed = 0;
  uint32_t maxSpeed = 0;
  Callback* callback = nullptr;
  std::thread thread;

  void Run() {
    for (;;) {
      Task task;
      uint32_t limit = 0;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return cancelled || (!paused && !queue.empty()); });
        if (cancelled) return;
        auto best = queue.begin();
        for (auto it = queue.begin(); it != queue.end(); ++it) {
          if (it->priority > best->priority) best = it;
        }
        task = *best;
        queue.erase(best);
        limit = maxSpeed;
      }
      Report report{Report::kSuccess, task.id};
      try {
        Downloader downloader({.caFile = Library::CaFile(), .maxBytesPerSecond = limit}, cancelled,
                              kComponent);
        const std::string body = downloader.Fetch(task.url);
        Disk::CreateFolders(std::filesystem::path(task.path).parent_path().string());
        Disk::WriteAtomically(task.path, body);
        speed = downloader.Speed();
        report.info = {body.size(), body.size(), body.size()};
      } catch (const UpdateFailure& failure) {
        report = {Report::kError, task.id, failure.Code()};
      } catch (const UpdateCancelled&) {
        return;
      } catch (const std::exception&) {
        report = {Report::kError, task.id, UpdateError::System(kComponent, EIO)};
      }
      const std::lock_guard lock(mutex);
      infos[task.id] = report.info;
      if (report.kind == Report::kError) lastError = report.code;
      if (progress && report.kind == Report::kSuccess) {
        reports.push_back({Report::kProgress, task.id, 0, report.info});
      }
      reports.push_back(report);
    }
  }

  ~Loader() {
    {
      const std::lock_guard lock(mutex);
      cancelled = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
  }
};

struct Handles {
  std::mutex mutex;
  uint64_t next = 1;
  std::map<uint64_t, std::shared_ptr<Manager>> managers, readers, queries;
  std::map<uint64_t, std::shared_ptr<Loader>> loaders;
};

Handles& The() {
  static Handles& handles = *new Handles;
  return handles;
}

template <class T>
std::shared_ptr<T> Find(std::map<uint64_t, std::shared_ptr<T>>& map, uint64_t handle) {
  const auto found = map.find(handle);
  return found == map.end() ? nullptr : found->second;
}

#define WITH(map, handle, fallback)            \
  const std::lock_guard lock(The().mutex);     \
  const auto object = Find(The().map, handle); \
  if (!object) return fallback;

void FillFind(const Archive::Entry& entry, uint32_t id, NimbraFindFileInfo* info) {
  info->fileId = id;
  info->fileSize = static_cast<uint32_t>(std::min<uint64_t>(entry.size, UINT32_MAX));
  info->isDirectory = entry.folder ? 1 : 0;
}

// The download's target below the data folder; none for anything that leaves it.
std::optional<std::string> SavePath(const char* path) {
  const std::string data = Library::DataFolder();
  if (!path || data.empty()) return std::nullopt;
  std::string relative = path;
  if (relative.starts_with(data + "/")) relative = relative.substr(data.size() + 1);
  if (!IsCleanPath(relative)) return std::nullopt;
  return data + "/" + relative;
}

}  // namespace

NATIVE_ENTRY uint64_t CreateDataManager() {
  const std::lock_guard lock(The().mutex);
  const uint64_t handle = The().next++;
  The().managers[handle] = std::make_shared<Manager>();
  return handle;
}

NATIVE_ENTRY void ReleaseDataManager(uint64_t handle) {
  std::shared_ptr<Loader> loader;
  {
    const std::lock_guard lock(The().mutex);
    const auto manager = Find(The().managers, handle);
    if (!manager) return;
    loader = std::move(manager->loader);
    The().managers.erase(handle);
    for (auto* map : {&The().readers, &The().queries}) {
      std::erase_if(*map, [&](const auto& item) { return item.second == manager; });
    }
    std::erase_if(The().loaders, [&](const auto& item) { return item.second == loader; });
  }
  // Joined unlocked: the loader's thread takes no handle lock.
  loader.reset();
}

NATIVE_ENTRY bool InitDataManager(uint64_t handle, uint32_t size, const uint8_t* config) {
  WITH(managers, handle, false);
  if (!config || size == 0 || size > (1u << 20)) {
    object->lastError = kBadConfig;
    return false;
  }
  try {
    const Json document = ParseJson(std::string(reinterpret_cast<const char*>(config), size));
    const Json& wzq = document.at("wzq");
    const Json& file = wzq.at("filelist").at(0);
    std::optional<std::string> password;
    if (wzq.contains("password") && wzq["password"].value("haspassword", false)) {
      password = wzq["password"].value("value", "");
    }
    object->archive = std::make_unique<Archive>(file.at("filepath").get<std::string>(), password);
    object->name = file.value("filename", "");
    object->lastError = 0;
    return true;
  } catch (const std::runtime_error&) {
    object->lastError = kNoArchive;
  } catch (const std::exception&) {
    object->lastError = kBadConfig;
  }
  return false;
}

NATIVE_ENTRY bool UnitDataManager(uint64_t handle) {
  WITH(managers, handle, false);
  object->archive.reset();
  object->finds.clear();
  return true;
}

NATIVE_ENTRY bool DataMgrPollCallback(uint64_t handle) {
  std::shared_ptr<Loader> loader;
  {
    WITH(managers, handle, false);
    loader = object->loader;
  }
  if (!loader) return true;
  std::deque<Report> reports;
  {
    const std::lock_guard lock(loader->mutex);
    reports.swap(loader->reports);
  }
  for (Report& report : reports) {
    // Read again for each: a receiver may destroy the callback object, which then hears nothing.
    Callback* callback = nullptr;
    {
      const std::lock_guard lock(loader->mutex);
      callback = loader->callback;
    }
    if (!callback) break;
    if (report.kind == Report::kError && callback->onError) {
      callback->onError(callback->context, report.task, report.code);
    } else if (report.kind == Report::kSuccess && callback->onSuccess) {
      callback->onSuccess(callback->context, report.task);
    } else if (report.kind == Report::kProgress && callback->onProgress) {
      callback->onProgress(callback->context, report.task, &report.info);
    }
  }
  return true;
}

NATIVE_ENTRY uint64_t GetDataReader(uint64_t handle) {
  WITH(managers, handle, 0);
  const uint64_t reader = The().next++;
  The().readers[reader] = object;
  return reader;
}

NATIVE_ENTRY uint64_t GetDataQuery(uint64_t handle) {
  WITH(managers, handle, 0);
  const uint64_t query = The().next++;
  The().queries[query] = object;
  return query;
}

NATIVE_ENTRY uint64_t GetDataDownloader(uint64_t handle, uint8_t openProgressCallBack) {
  WITH(managers, handle, 0);
  if (!object->loader) object->loader = std::make_shared<Loader>();
  object->loader->progress = openProgressCallBack != 0;
  const uint64_t downloader = The().next++;
  The().loaders[downloader] = object->loader;
  return downloader;
}

NATIVE_ENTRY uint32_t GetLastDataMgrError(uint64_t handle) {
  WITH(managers, handle, 0);
  return object->lastError;
}

NATIVE_ENTRY uint64_t GetDataMgrMemorySize(uint64_t handle) {
  WITH(managers, handle, 0);
  return 0;
}

NATIVE_ENTRY bool Read(uint64_t reader, uint32_t fileId, uint64_t offset, uint8_t* buffer,
                       uint32_t* readLength) {
  WITH(readers, reader, false);
  if (!object->archive || !object->archive->Read(fileId, offset, buffer, readLength)) {
    object->readerError = kBadArgument;
    return false;
  }
  return true;
}

NATIVE_ENTRY uint32_t GetLastReaderError(uint64_t reader) {
  WITH(readers, reader, 0);
  return object->readerError;
}

NATIVE_ENTRY char* GetIFileName(uint64_t query, uint32_t fileId) {
  WITH(queries, query, nullptr);
  if (!object->archive || fileId >= object->archive->Entries().size()) return nullptr;
  return strdup(object->archive->Entries()[fileId].name.c_str());
}

NATIVE_ENTRY uint32_t GetIFileId(uint64_t query, const char* fileName) {
  WITH(queries, query, Archive::kRoot);
  if (!object->archive || !fileName) return Archive::kRoot;
  return object->archive->IdOf(fileName).value_or(Archive::kRoot);
}

NATIVE_ENTRY uint32_t GetIFileSize(uint64_t query, uint32_t fileId) {
  WITH(queries, query, 0);
  if (!object->archive || fileId >= object->archive->Entries().size()) return 0;
  return static_cast<uint32_t>(
      std::min<uint64_t>(object->archive->Entries()[fileId].size, UINT32_MAX));
}

NATIVE_ENTRY bool IsIFileReady(uint64_t query, uint32_t fileId) {
  WITH(queries, query, false);
  return object->archive && fileId < object->archive->Entries().size();
}

NATIVE_ENTRY bool IsIFileDir(uint64_t query, uint32_t fileId) {
  WITH(queries, query, false);
  return object->archive && fileId < object->archive->Entries().size() &&
         object->archive->Entries()[fileId].folder;
}

NATIVE_ENTRY uint32_t TovikFindFirstFile(uint64_t query, uint32_t fileId,
                                         NimbraFindFileInfo* info) {
  WITH(queries, query, 0);
  if (!object->archive || !info) return 0;
  const auto& entries = object->archive->Entries();
  if (fileId != Archive::kRoot && (fileId >= entries.size() || !entries[fileId].folder)) return 0;
  std::vector<uint32_t> children;
  for (uint32_t id = 0; id < entries.size(); ++id) {
    if (entries[id].parent == fileId) children.push_back(id);
  }
  if (children.empty()) return 0;
  FillFind(entries[children.front()], children.front(), info);
  const uint32_t handle = object->nextFind++;
  object->finds[handle] = std::vector<uint32_t>(children.begin() + 1, children.end());
  return handle;
}

NATIVE_ENTRY bool TovikFindNextFile(uint64_t query, uint32_t findHandle, NimbraFindFileInfo* info) {
  WITH(queries, query, false);
  const auto find = object->finds.find(findHandle);
  if (!object->archive || !info || find == object->finds.end() || find->second.empty()) {
    return false;
  }
  const uint32_t id = find->second.front();
  find->second.erase(find->second.begin());
  FillFind(object->archive->Entries()[id], id, info);
  return true;
}

NATIVE_ENTRY bool TovikFindClose(uint64_t query, uint32_t findHandle) {
  WITH(queries, query, false);
  return object->finds.erase(findHandle) > 0;
}

NATIVE_ENTRY uint32_t GetWzqPackagesInfo(uint64_t query, NimbraPackageInfo* info, uint32_t count) {
  WITH(queries, query, 0);
  if (!object->archive) return 0;
  // One archive, one package; never more records than the caller made room for.
  if (info && count >= 1) {
    std::memset(info, 0, sizeof *info);
    const std::string& path = object->archive->Path();
    std::strncpy(info->szPackageName, object->name.c_str(), sizeof info->szPackageName - 1);
    std::strncpy(info->szPackageFilePath, path.c_str(), sizeof info->szPackageFilePath - 1);
    info->currentSize = info->totalSize = object->archive->FileSize();
  }
  return 1;
}

NATIVE_ENTRY uint32_t GetLastDataQueryError(uint64_t query) {
  WITH(queries, query, 0);
  return object->queryError;
}

// ---- Downloader ----

NATIVE_ENTRY void* CreateDownlaodMgrCallBack(NimbraOnDownloadError onError,
                                             NimbraOnDownloadSuccess onSuccess,
                                             NimbraOnDownloadProgress onProgress, void* context) {
  return new Callback{onError, onSuccess, onProgress, context};
}

NATIVE_ENTRY void* GetDownloadCallbackGCHandle(void* callback) {
  return callback ? static_cast<Callback*>(callback)->context : nullptr;
}

// Every loader forgets it first, so that no report reaches it afterwards.
NATIVE_ENTRY void DestroyDownlaodMgrCallBack(void* callback) {
  if (!callback) return;
  const std::lock_guard lock(The().mutex);
  for (auto& [handle, loader] : The().loaders) {
    const std::lock_guard held(loader->mutex);
    if (loader->callback == callback) loader->callback = nullptr;
  }
  delete static_cast<Callback*>(callback);
}

NATIVE_ENTRY bool InitDataDownloader(uint64_t downloader, void* callback) {
  WITH(loaders, downloader, false);
  if (!callback) return false;
  const std::lock_guard held(object->mutex);
  object->callback = static_cast<Callback*>(callback);
  if (!object->thread.joinable())
    object->thread = std::thread([loader = object.get()] { loader->Run(); });
  return true;
}

NATIVE_ENTRY bool StartDownload(uint64_t downloader) {
  WITH(loaders, downloader, false);
  {
    const std::lock_guard held(object->mutex);
    object->paused = false;
  }
  object->wake.notify_all();
  return true;
}

NATIVE_ENTRY bool PauseDownload(uint64_t downloader) {
  WITH(loaders, downloader, false);
  const std::lock_guard held(object->mutex);
  object->paused = true;
  return true;
}

NATIVE_ENTRY bool ResumeDonload(uint64_t downloader) { return StartDownload(downloader); }

NATIVE_ENTRY bool CancelDownload(uint64_t downloader, uint32_t taskId) {
  WITH(loaders, downloader, false);
  const std::lock_guard held(object->mutex);
  return std::erase_if(object->queue, [&](const Task& task) { return task.id == taskId; }) > 0;
}

NATIVE_ENTRY uint32_t GetDownloadSpeed(uint64_t downloader) {
  WITH(loaders, downloader, 0);
  return object->speed;
}

NATIVE_ENTRY bool SetDownloadSpeed(uint64_t downloader, uint32_t bytesPerSecond) {
  WITH(loaders, downloader, false);
  const std::lock_guard held(object->mutex);
  object->maxSpeed = bytesPerSecond;
  return true;
}

NATIVE_ENTRY bool DownloadWzqData(uint64_t downloader, uint32_t fileId, uint8_t, uint32_t* taskId) {
  WITH(loaders, downloader, false);
  if (!taskId) return false;
  // The files of an opened archive are all on the disk already; a file that no opened archive
  // holds cannot be had this way.
  const Archive* archive = nullptr;
  for (const auto& [handle, manager] : The().managers) {
    if (manager->loader == object) archive = manager->archive.get();
  }
  const bool held =
      archive && fileId < archive->Entries().size() && !archive->Entries()[fileId].folder;
  const std::lock_guard guard(object->mutex);
  if (!held) {
    object->lastError = archive ? kBadArgument : kNoArchive;
    return false;
  }
  *taskId = object->nextTask++;
  object->infos[*taskId] = {};
  object->reports.push_back({Report::kSuccess, *taskId});
  return true;
}

NATIVE_ENTRY bool DownloadLocalData(uint64_t downloader, const char* downloadUrl,
                                    const char* savePath, uint8_t priority, uint32_t* taskId,
                                    uint8_t) {
  const std::optional<std::string> path = SavePath(savePath);
  WITH(loaders, downloader, false);
  if (!taskId || !downloadUrl || !std::string_view(downloadUrl).starts_with("https://") || !path) {
    return false;
  }
  {
    const std::lock_guard held(object->mutex);
    *taskId = object->nextTask++;
    object->queue.push_back({*taskId, downloadUrl, *path, priority});
  }
  object->wake.notify_all();
  return true;
}

NATIVE_ENTRY bool GetDownloadTaskInfo(uint64_t downloader, uint32_t taskId,
                                      NimbraDownloadInfo* info) {
  WITH(loaders, downloader, false);
  const std::lock_guard held(object->mutex);
  const auto found = object->infos.find(taskId);
  if (!info || found == object->infos.end()) return false;
  *info = found->second;
  return true;
}

NATIVE_ENTRY uint32_t GetLastDownloaderError(uint64_t downloader) {
  WITH(loaders, downloader, 0);
  const std::lock_guard held(object->mutex);
  return object->lastError;
}
