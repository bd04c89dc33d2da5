// The version manager's C entries. A handle names a manager in a registry; each entry holds the
// manager for the length of the call, so that releasing it from inside its own poll is safe.

#include <fmt/core.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "base/files.h"
#include "nimbra/nimbra_entries.h"
#include "nimbra/porvin/disk.h"
#include "nimbra/porvin/library_state.h"
#include "nimbra/porvin/update_error.h"
#include "nimbra/porvin/version_manager.h"

namespace {

// The map holds one reference to each manager and a running entry holds another. Handles count up
// from 1, so 0 is free to mean a failed creation, and a released handle is not given out again.
struct Registry {
  std::mutex mutex;
  uint64_t nextHandle = 1;
  std::map<uint64_t, std::shared_ptr<VersionManager>> managers;
};

// Never destroyed, so managers still registered at process exit do not run their destructors,
// which wait for their threads.
Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

// The reference is copied under the lock, and the lock is gone before the caller uses the manager.
// A long call on one manager therefore does not hold up entries for others.
std::shared_ptr<VersionManager> Find(uint64_t handle) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  const auto found = registry.managers.find(handle);
  return found == registry.managers.end() ? nullptr : found->second;
}

// No exception may leave an entry.
template <class R, class F>
R Guarded(R fallback, F&& body) {
  // `fallback` is the entry's own failure value; the reason for the failure goes only to the log.
  try {
    return body();
  } catch (const std::exception& failure) {
    Library::Log(2, fmt::format("nimbra: {}", failure.what()));
    return fallback;
  }
}

}  // namespace

NATIVE_ENTRY void* CreateVersionInfoCallBack(
    NimbraOnGetNewVersionInfo onGetNewVersionInfo, NimbraOnProgress onProgress,
    NimbraOnProgressDetail onProgressDetail, NimbraOnError onError, NimbraOnSuccess onSuccess,
    NimbraSaveConfig saveConfig, NimbraOnNoticeInstallApk onNoticeInstallApk,
    NimbraOnActionMsg onActionMsg, NimbraOnNoticeSourceExtract onNoticeSourceExtract,
    NimbraOnPorvinIOSBGDownloadDone onPorvinIOSBGDownloadDone, void* token) {
  // Initialised by position, so the order must match the fields of `VersionCallbacks`. A failed
  // allocation gives null instead of an exception.
  return new (std::nothrow) VersionCallbacks{onGetNewVersionInfo,
                                             onProgress,
                                             onProgressDetail,
                                             onError,
                                             onSuccess,
                                             saveConfig,
                                             onNoticeInstallApk,
                                             onActionMsg,
                                             onNoticeSourceExtract,
                                             onPorvinIOSBGDownloadDone,
                                             token};
}

// Takes only a pointer from `CreateVersionInfoCallBack`, because the cast back cannot check the
// type. Null does nothing.
NATIVE_ENTRY void DestroyVersionInfoCallBack(void* callback) {
  delete static_cast<VersionCallbacks*>(callback);
}

// Hands back the token exactly as it was given at creation.
NATIVE_ENTRY void* GetCallBackGCHandle(void* callback) {
  return callback ? static_cast<VersionCallbacks*>(callback)->token : nullptr;
}

NATIVE_ENTRY uint64_t CreateVersionManager() {
  // Allocating the manager or its map entry may throw; the caller then gets handle 0.
  return Guarded<uint64_t>(0, [] {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const uint64_t handle = registry.nextHandle++;
    registry.managers.emplace(handle, std::make_shared<VersionManager>());
    return handle;
  });
}

NATIVE_ENTRY void ReleaseVersionManager(uint64_t handle) {
  // Declared outside the block so that this reference outlives the lock. Dropping the last one
  // runs the destructor, which waits for the worker thread, and that must not happen with the
  // registry locked.
  std::shared_ptr<VersionManager> manager;
  {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.managers.find(handle);
    if (found == registry.managers.end()) return;
    manager = std::move(found->second);
    registry.managers.erase(found);
  }
  // The last holder destroys it: here, or the poll that is running it.
  manager->Cancel();
}

NATIVE_ENTRY bool InitVersionMgr(uint64_t handle, void* callback, int32_t size,
                                 const uint8_t* config) {
  return Guarded(false, [&] {
    const auto manager = Find(handle);
    // The sign is checked before the cast to `size_t`, where -1 would become an enormous length. A
    // null config is accepted only with size 0.
    if (!manager || !callback || size < 0 || (size > 0 && !config)) return false;
    return manager->Init(*static_cast<VersionCallbacks*>(callback),
                         {reinterpret_cast<const char*>(config), static_cast<size_t>(size)});
  });
}

// Cancels the run but leaves the handle registered: it keeps resolving until
// `ReleaseVersionManager` removes it.
NATIVE_ENTRY bool UnitVersionMgr(uint64_t handle) {
  const auto manager = Find(handle);
  if (!manager) return false;
  manager->Cancel();
  return true;
}

// False covers an unknown handle, a start that the manager declined and an exception alike.
NATIVE_ENTRY bool CheckAppUpdate(uint64_t handle) {
  return Guarded(false, [&] {
    const auto manager = Find(handle);
    return manager && manager->Start();
  });
}

NATIVE_ENTRY bool SetNextStage(uint64_t handle, bool goOn) {
  const auto manager = Find(handle);
  return manager && manager->SetNextStage(goOn);
}

// True means that the handle was found and the poll returned, not that a callback was delivered.
NATIVE_ENTRY bool PoolVersionManager(uint64_t handle) {
  return Guarded(false, [&] {
    const auto manager = Find(handle);
    if (!manager) return false;
    manager->Poll();
    return true;
  });
}

NATIVE_ENTRY void CancelUpdate(uint64_t handle) {
  if (const auto manager = Find(handle)) manager->Cancel();
}

// 0 also stands for an unknown handle or a failure while reading the version.
NATIVE_ENTRY int16_t GetCurDataVersion(uint64_t handle) {
  return Guarded<int16_t>(0, [&]() -> int16_t {
    const auto manager = Find(handle);
    return manager ? manager->DataVersion() : int16_t{0};
  });
}

// An unknown handle gives 1, which keeps it apart from the 0 that a new manager starts with.
NATIVE_ENTRY uint32_t GetVersionMgrLastError(uint64_t handle) {
  const auto manager = Find(handle);
  return manager ? manager->LastError() : 1;
}

NATIVE_ENTRY uint64_t GetMemorySize(uint64_t) { return 0; }

NATIVE_ENTRY uint32_t GetActionDownloadSpeed(uint64_t handle) {
  const auto manager = Find(handle);
  return manager ? manager->Speed() : 0;
}

NATIVE_ENTRY void DynamicAdjustPorvinSystemParameter(uint64_t handle, int32_t key, int32_t size,
                                                     const uint8_t* value) {
  const auto manager = Find(handle);
  if (!manager || size < 0 || (size > 0 && !value)) return;
  // `Guarded` needs a body that returns a value; this 0 is discarded.
  Guarded(0, [&] {
    manager->Adjust(key, {reinterpret_cast<const char*>(value), static_cast<size_t>(size)});
    return 0;
  });
}

// No sub-patch is ever reported. The size is still written, so the caller does not read an unset
// variable.
NATIVE_ENTRY bool GetSubpatchNewVesion(uint64_t, uint32_t, const char*, uint64_t* fileSize) {
  if (fileSize) *fileSize = 0;
  return false;
}

NATIVE_ENTRY void VersionManagerSetIOSBGDownloadAttribute(uint64_t, bool, bool, uint32_t,
                                                          uint32_t) {}

// For an unknown handle the four outputs are left unwritten, so the caller must look at the result
// first.
NATIVE_ENTRY bool GetProgressDetail(uint64_t handle, uint32_t* stage, uint32_t* fileInfo,
                                    uint64_t* totalSize, uint64_t* nowSize) {
  const auto manager = Find(handle);
  return manager && manager->ProgressDetail(stage, fileInfo, totalSize, nowSize);
}

// Each path returns the same code, an exception included. The lasting effect is one line appended
// to the install log, naming the package that was asked for.
NATIVE_ENTRY int32_t nimbra_porvin_InstallApk(const char* path) {
  constexpr int32_t kNotSupported = 10;
  return Guarded(kNotSupported, [&] {
    const std::string package = path ? path : "";
    Library::Log(
        1, fmt::format("nimbra: installing {} is not supported here; nothing installed", package));
    const std::string folder = Library::DataFolder();
    // Without a data folder there is nowhere to put the record, so only the message above remains.
    if (folder.empty()) return kNotSupported;
    Files::CreateFolders(folder + "/FarmUpdateTemp");
    // Relative to the data folder, like every record of the updater.
    std::string named = package;
    const std::string prefix = folder + "/";
    // With the folder "/data", "/data/FarmUpdateTemp/a.apk" is recorded as "FarmUpdateTemp/a.apk";
    // a path outside the folder keeps its full form.
    if (named.starts_with(prefix)) named = named.substr(prefix.size());
    const std::string logFile = folder + "/FarmUpdateTemp/install.log";
    Files::CheckWrite("write", logFile);
    // Opened for appending, so earlier requests stay in the file. If it cannot be opened, the
    // result is unchanged.
    if (FILE* log = std::fopen(logFile.c_str(), "a")) {
      std::fprintf(log, "%s\n", named.c_str());
      std::fclose(log);
    }
    return kNotSupported;
  });
}

NATIVE_ENTRY int64_t nimbra_test_Steps() { return Disk::Steps(); }
NATIVE_ENTRY void nimbra_test_SetFault(int64_t step, int32_t error) { Disk::SetFault(step, error); }
NATIVE_ENTRY void nimbra_test_SetWriteLimit(int64_t bytes) { Disk::SetWriteLimit(bytes); }
// The disk is revived first, so that the recovery runs on a disk that is working again.
NATIVE_ENTRY void nimbra_test_Restart() {
  Disk::Revive();
  Library::RecoverUpdates();
}
