// The C entries of on-demand download: a manager per handle, and the callback object with its ten
// receivers. Callbacks run inside `BrondelManagerUpdate`, on the caller's thread.

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "nimbra/nimbra_entries.h"
#include "nimbra/ondemand/download_manager.h"

namespace {

// The C form of the callback object, handed to the caller as an opaque pointer and owned by it
// until `DestroyBrondelCallBack`. `InitBrondelManager` builds a `DownloadManager::Receivers`, a
// different type of the same short name, by binding these function pointers to `context`.
struct Receivers {
  NimbraBrondelInitReturn initReturn;
  NimbraBrondelInitProgress initProgress;
  NimbraBrondelDownloadReturn downloadReturn;
  NimbraBrondelDownloadProgress downloadProgress;
  NimbraBrondelRestoreReturn restoreReturn;
  NimbraBrondelRestoreProgress restoreProgress;
  NimbraBrondelBatchReturn batchReturn;
  NimbraBrondelBatchProgress batchProgress;
  NimbraBrondelBackgroundDone backgroundDone;
  NimbraBrondelFileListItem fileListItem;
  void* context;
  std::shared_ptr<DownloadManager> manager;  // the manager it was given to, if any
};

// `mutex` guards the map and the counter, not the managers in it: calls into a manager are made
// after the lock is released.
struct Managers {
  std::mutex mutex;
  uint64_t next = 1;
  std::map<uint64_t, std::shared_ptr<DownloadManager>> managers;
};

// The object is allocated once and not destroyed at exit, so an entry called while other statics
// are being torn down still finds a live mutex and map.
Managers& The() {
  static Managers& managers = *new Managers;
  return managers;
}

// Hands out a shared reference copied under the lock. A manager taken out of the map by another
// thread therefore stays alive until the call that found it has ended. Null means an unknown or
// destroyed handle.
std::shared_ptr<DownloadManager> Find(uint64_t handle) {
  const std::lock_guard lock(The().mutex);
  const auto found = The().managers.find(handle);
  return found == The().managers.end() ? nullptr : found->second;
}

// The all-ones value, 18446744073709551615, stands for "no such task or file", since 0 could be an
// ordinary id.
constexpr uint64_t kNone = DownloadManager::kNone;

}  // namespace

// Handles count up from 1 and are not reused: after 1 and 2 are made and 1 is destroyed, the next
// is 3. A stale handle thus finds nothing instead of somebody else's manager.
NATIVE_ENTRY uint64_t CreateBrondelManager() {
  const std::lock_guard lock(The().mutex);
  const uint64_t handle = The().next++;
  The().managers[handle] = std::make_shared<DownloadManager>();
  return handle;
}

// An unknown handle is ignored, so destroying twice does no harm. The object itself may outlive
// this call, as a callback object given to it still holds a reference.
NATIVE_ENTRY void DestoryBrondelManager(uint64_t handle) {
  std::shared_ptr<DownloadManager> manager;
  {
    const std::lock_guard lock(The().mutex);
    const auto found = The().managers.find(handle);
    if (found == The().managers.end()) return;
    // The reference is moved out so that the manager is shut down outside the registry lock;
    // entries for other handles need not wait for `Uninit`.
    manager = std::move(found->second);
    The().managers.erase(found);
  }
  // Receivers go before the shutdown, so reports still queued or raised by it do not reach the
  // caller.
  manager->DropReceivers();
  manager->Uninit();
}

NATIVE_ENTRY void* CreateBrondelCallBack(
    NimbraBrondelInitReturn initReturn, NimbraBrondelInitProgress initProgress,
    NimbraBrondelDownloadReturn downloadReturn, NimbraBrondelDownloadProgress downloadProgress,
    NimbraBrondelRestoreReturn restoreReturn, NimbraBrondelRestoreProgress restoreProgress,
    NimbraBrondelBatchReturn batchReturn, NimbraBrondelBatchProgress batchProgress,
    NimbraBrondelBackgroundDone backgroundDone, NimbraBrondelFileListItem fileListItem,
    void* context) {
  // The values are matched to the fields by position, so this order must follow the struct. The
  // manager starts as null and is filled in by `InitBrondelManager`.
  return new Receivers{initReturn,     initProgress,    downloadReturn, downloadProgress,
                       restoreReturn,  restoreProgress, batchReturn,    batchProgress,
                       backgroundDone, fileListItem,    context,        nullptr};
}

// Returns the context just as it was passed in. The pointer must come from
// `CreateBrondelCallBack`, because the cast cannot check it.
NATIVE_ENTRY void* GetBrondelCallBackGCHandle(void* callback) {
  return callback ? static_cast<Receivers*>(callback)->context : nullptr;
}

// The manager it served drops its receivers first, so that nothing reaches the context again.
NATIVE_ENTRY void DestroyBrondelCallBack(void* callback) {
  if (!callback) return;
  auto* receivers = static_cast<Receivers*>(callback);
  if (receivers->manager) receivers->manager->DropReceivers();
  // This also gives up the reference to the manager. If its handle was destroyed earlier, that may
  // be the last one, and the manager's destructor then runs here.
  delete receivers;
}

// Refuses an unknown handle, a null pointer and a configuration that is empty or longer than 1
// MiB: 1048576 bytes pass, 1048577 do not. True means only that the start was accepted; the result
// of the work arrives later through `initReturn`.
NATIVE_ENTRY bool InitBrondelManager(uint64_t handle, void* callback, uint32_t size,
                                     const uint8_t* config) {
  const auto manager = Find(handle);
  if (!manager || !callback || !config || size == 0 || size > (1u << 20)) return false;
  auto* r = static_cast<Receivers*>(callback);
  // Remembered before `Init` runs, so that `DestroyBrondelCallBack` can reach the manager whatever
  // `Init` returns.
  r->manager = manager;
  // The lambdas below copy the function pointer and this context, not `r`, so they do not depend
  // on the lifetime of the callback object. The context must stay valid until the receivers are
  // dropped.
  void* c = r->context;
  DownloadManager::Receivers receivers;
  // A null pointer leaves its `std::function` empty. Wrapping it regardless would make the
  // function look set and crash when called.
  if (r->initReturn)
    receivers.initReturn = [f = r->initReturn, c](bool ok, uint32_t code) { f(c, ok, code); };
  if (r->initProgress) {
    receivers.initProgress = [f = r->initProgress, c](uint32_t stage, uint64_t now,
                                                      uint64_t total) { f(c, stage, now, total); };
  }
  if (r->downloadReturn) {
    receivers.downloadReturn = [f = r->downloadReturn, c](uint64_t task, uint64_t file, bool ok,
                                                          uint32_t code) {
      f(c, task, file, ok, code);
    };
  }
  if (r->downloadProgress) {
    receivers.downloadProgress = [f = r->downloadProgress, c](uint64_t task, uint64_t now,
                                                              uint64_t total) {
      f(c, task, now, total);
    };
  }
  if (r->restoreReturn) {
    receivers.restoreReturn = [f = r->restoreReturn, c](bool ok, uint32_t code) { f(c, ok, code); };
  }
  if (r->restoreProgress) {
    receivers.restoreProgress = [f = r->restoreProgress, c](uint32_t stage, uint64_t now,
                                                            uint64_t total) {
      f(c, stage, now, total);
    };
  }
  if (r->batchReturn) {
    receivers.batchReturn = [f = r->batchReturn, c](uint64_t task, uint64_t file, bool ok,
                                                    uint32_t code, uint32_t kind,
                                                    const std::string& text) {
      // The text is lent for the duration of the call; a receiver that needs it longer must copy
      // it.
      f(c, task, file, ok, code, kind, text.c_str());
    };
  }
  if (r->batchProgress) {
    receivers.batchProgress = [f = r->batchProgress, c](uint64_t task, uint64_t now,
                                                        uint64_t total) { f(c, task, now, total); };
  }
  // Exactly `size` bytes are copied, so the configuration needs no terminating zero and the caller
  // may free it after the call.
  return manager->Init(std::string(reinterpret_cast<const char*>(config), size),
                       std::move(receivers));
}

// The handle stays registered, so later calls still find the manager; only `DestoryBrondelManager`
// takes it out.
NATIVE_ENTRY bool UninitBrondelManager(uint64_t handle) {
  const auto manager = Find(handle);
  if (!manager) return false;
  manager->Uninit();
  return true;
}

// Must be called repeatedly for reports to arrive. The registry lock is free again before
// `Deliver`, so a receiver may call entries that look up a handle, and the local reference keeps
// the manager alive even if a receiver destroys it.
NATIVE_ENTRY void BrondelManagerUpdate(uint64_t handle) {
  if (const auto manager = Find(handle)) manager->Deliver();
}

// Declares `manager` in the enclosing function and returns `fallback` for an unknown handle. It
// needs a parameter named `handle` and, being two statements, must stand at the level of the
// function body, not under an unbraced `if`.
#define WITH_MANAGER(fallback)       \
  const auto manager = Find(handle); \
  if (!manager) return fallback;

NATIVE_ENTRY uint64_t BrondelManagerGetFileId(uint64_t handle, const char* filePath) {
  WITH_MANAGER(kNone);
  return filePath ? manager->FileId(filePath) : kNone;
}
NATIVE_ENTRY bool BrondelManagerIsFileReady(uint64_t handle, uint64_t fileId) {
  WITH_MANAGER(false);
  return manager->IsReady(fileId);
}
// Here 0 also stands for an unknown handle, so it does not prove that the file is empty.
NATIVE_ENTRY uint64_t BrondelManagerGetFileSizeCompressed(uint64_t handle, uint64_t fileId) {
  WITH_MANAGER(0);
  return manager->Size(fileId);
}
NATIVE_ENTRY uint64_t BrondelManagerGetFileSizeDownloaded(uint64_t handle, uint64_t fileId) {
  WITH_MANAGER(0);
  return manager->Downloaded(fileId);
}
// The id returned names the task for pausing, removing and changing priority; the outcome comes
// through `BrondelManagerUpdate`.
NATIVE_ENTRY uint64_t BrondelManagerDownloadFile(uint64_t handle, uint64_t fileId,
                                                 bool forceDownload, uint32_t priority) {
  WITH_MANAGER(kNone);
  return manager->DownloadFile(fileId, forceDownload, priority);
}
NATIVE_ENTRY uint64_t BrondelManagerStartRestoreFiles(uint64_t handle, uint32_t priority) {
  WITH_MANAGER(kNone);
  return manager->Restore(priority);
}
NATIVE_ENTRY bool BrondelManagerRemoveTask(uint64_t handle, uint64_t taskId) {
  WITH_MANAGER(false);
  return manager->Remove(taskId);
}
// True says only that the handle is known. The limit is in bytes per second and is stored
// atomically, without the manager's lock.
NATIVE_ENTRY bool BrondelManagerSetImmDLMaxSpeed(uint64_t handle, uint64_t maxSpeed) {
  WITH_MANAGER(false);
  manager->SetMaxSpeed(maxSpeed);
  return true;
}
NATIVE_ENTRY bool BrondelManagerSetImmDLMaxTask(uint64_t handle, uint32_t maxTask) {
  WITH_MANAGER(false);
  return manager->SetMaxTasks(maxTask);
}
NATIVE_ENTRY bool BrondelManagerSetImmDLMaxDownloadsPerTask(uint64_t handle, uint32_t count) {
  WITH_MANAGER(false);
  return manager->SetParallel(count);
}
// The downloader polls its transfers continuously and fetches whole files.
NATIVE_ENTRY bool BrondelManagerSetImmDLPollingTime(uint64_t handle, uint32_t) {
  WITH_MANAGER(false);
  return true;
}
NATIVE_ENTRY bool BrondelManagerSetImmDLGapSize(uint64_t handle, uint32_t) {
  WITH_MANAGER(false);
  return true;
}
NATIVE_ENTRY bool BrondelManagerSetTaskPriority(uint64_t handle, uint64_t taskId,
                                                uint32_t priority) {
  WITH_MANAGER(false);
  return manager->SetPriority(taskId, priority);
}
NATIVE_ENTRY double BrondelManagerGetCurrentSpeed(uint64_t handle) {
  WITH_MANAGER(0);
  return manager->Speed();
}
// The answer rests on the count: a folder with 0 matching files gives false, though `total` is
// filled in.
NATIVE_ENTRY bool BrondelManagerGetBatchDirFileCount(uint64_t handle, const char* dir, bool subDir,
                                                     uint32_t* total) {
  WITH_MANAGER(false);
  if (!dir || !total) return false;
  manager->FolderCounts(dir, subDir, total, nullptr, nullptr);
  return *total > 0;
}
// The unnamed flag has no influence on the download.
NATIVE_ENTRY uint64_t BrondelManagerDownloadBatchDir(uint64_t handle, const char* dir, bool subDir,
                                                     bool, uint32_t priority) {
  WITH_MANAGER(kNone);
  return dir ? manager->DownloadFolder(dir, subDir, priority) : kNone;
}
// The list is kept in the manager, one per handle, so callers that share a handle also share the
// list.
NATIVE_ENTRY bool BrondelManagerPrepare4DownloadBatchList(uint64_t handle) {
  WITH_MANAGER(false);
  manager->PrepareList();
  return true;
}
NATIVE_ENTRY bool BrondelManagerAddBatchListItem(uint64_t handle, uint64_t fileId) {
  WITH_MANAGER(false);
  return manager->AddToList(fileId);
}
NATIVE_ENTRY uint64_t BrondelManagerDownloadBatchList(uint64_t handle, bool, uint32_t priority) {
  WITH_MANAGER(kNone);
  return manager->DownloadList(priority);
}
NATIVE_ENTRY bool BrondelManagerPauseTask(uint64_t handle, uint64_t taskId) {
  WITH_MANAGER(false);
  return manager->Pause(taskId);
}
NATIVE_ENTRY bool BrondelManagerResumeTask(uint64_t handle, uint64_t taskId) {
  WITH_MANAGER(false);
  return manager->Resume(taskId);
}
// Background downloads belong to another platform: the settings are accepted and mean nothing.
NATIVE_ENTRY void BrondelManagerSetIOSBGDownloadBrondelSettings(uint64_t, bool, bool, uint32_t,
                                                                uint32_t, uint32_t, uint32_t) {}
NATIVE_ENTRY uint64_t BrondelManagerGetBatchDirSizeCompressed(uint64_t handle, const char* dir,
                                                              bool subDir) {
  WITH_MANAGER(0);
  return dir ? manager->FolderSize(dir, subDir, false) : 0;
}
NATIVE_ENTRY uint64_t BrondelManagerGetBatchDirSizeDownloaded(uint64_t handle, const char* dir,
                                                              bool subDir) {
  WITH_MANAGER(0);
  return dir ? manager->FolderSize(dir, subDir, true) : 0;
}
// A null `dir` gives false and leaves the three counters untouched.
NATIVE_ENTRY bool BrondelManagerIsBatchDirReady(uint64_t handle, const char* dir, bool subDir,
                                                uint32_t* total, uint32_t* ready,
                                                uint32_t* notReady) {
  WITH_MANAGER(false);
  return dir && manager->FolderCounts(dir, subDir, total, ready, notReady);
}
NATIVE_ENTRY bool BrondelManagerGetFileMd5(uint64_t handle, uint64_t fileId, uint32_t size,
                                           char* buffer) {
  WITH_MANAGER(false);
  const std::optional<std::string> digest = manager->Md5(fileId);
  // The buffer must also hold the terminating zero: a digest of 32 characters needs a `size` of
  // 33. With 32 the call fails and writes nothing, rather than cutting the digest short.
  if (!buffer || !digest || digest->size() + 1 > size) return false;
  std::memcpy(buffer, digest->c_str(), digest->size() + 1);
  return true;
}
NATIVE_ENTRY bool BrondelManagerRemoveFile(uint64_t handle, uint64_t fileId) {
  WITH_MANAGER(false);
  return manager->RemoveFile(fileId);
}
NATIVE_ENTRY bool BrondelManagerSetFileStatus(uint64_t handle, uint64_t fileId, uint32_t status,
                                              const char* md5) {
  WITH_MANAGER(false);
  // A null digest becomes an empty string, because `std::string` cannot be built from a null
  // pointer.
  return manager->SetFileStatus(fileId, status, md5 ? md5 : "");
}
