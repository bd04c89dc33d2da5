/*
 * Carries plug-in calls down to the native manager and its callbacks back up to a C++ receiver.
 * Downward, a method tests `handle` and forwards its arguments, or answers with a default when the
 * handle is zero. Upward, native code calls a plain function with a context number; `Deliver`
 * looks that number up in `Live` and calls the receiver of the bridge it finds. Creating the
 * plug-in makes the manager, init adds the bridge, uninit removes the bridge but keeps the
 * manager, and destroying ends the manager and zeroes the handle.
 */
#include "sdk/cloud/ondemand/tovik_mobile_brondel_plugin.h"

#include <algorithm>
#include <exception>
#include <map>

#include "base/native_library.h"
#include "engine/log.h"
#include "nimbra/nimbra_entries.h"

namespace TovikMobile {

// Shared by all bridges: with two of them live, it names the receiver that was called last,
// whichever bridge it belongs to. `Deliver` sets it just before the call, and `Release` leaves it
// as it is.
Ref<TovikMobileBrondelCallbackInterface> TovikBrondelPluginCallBack::mImpCB;

namespace {

// The live bridges by the number the native side holds; main thread only, like `Update`.
std::map<std::uintptr_t, TovikBrondelPluginCallBack*>& Live() {
  // The map holds plain pointers and owns nothing. That works because `Release`, which the
  // destructor also runs, takes the entry out before the bridge is gone.
  static std::map<std::uintptr_t, TovikBrondelPluginCallBack*> live;
  return live;
}
// Counts up before use, so the first bridge gets 1 and 0 is left to mean "not registered". Numbers
// are not handed out again after a release, so a late call for bridge 1 can't land on bridge 2.
std::uintptr_t lastContext = 0;

// The common path of the ten callbacks: find the bridge, record its receiver, run `body` on it. An
// exception derived from `std::exception` is logged under `where` and stops here, because it must
// not unwind through the native frames that made the call.
template <class Body>
void Deliver(const char* where, void* context, Body&& body) {
  try {
    // `context` is a number in pointer form and must not be dereferenced; it serves only as the
    // key.
    const auto found = Live().find(reinterpret_cast<std::uintptr_t>(context));
    if (found == Live().end()) return;
    // The local reference keeps the receiver alive while `body` runs, even if the receiver
    // releases this bridge from within the callback. `found` may be invalid by then, so it isn't
    // used after this point. A bridge with an empty receiver drops the call.
    if (const Ref<TovikMobileBrondelCallbackInterface> target = found->second->callback) {
      TovikBrondelPluginCallBack::mImpCB = target;
      body(*target);
    }
  } catch (const std::exception& failure) {
    Engine::Log::Failure(where, failure);
  }
}

// Copies the native text, so the receiver doesn't depend on how long the native buffer lives. Null
// becomes "", since building a `std::string` from a null pointer is undefined.
std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

// Takes a number, registers the bridge under it, then creates the native object with ten functions
// and that number. The outer lambdas capture nothing, as only such lambdas convert to plain
// function pointers; all they know of the bridge comes through `c`. The inner ones may capture by
// reference because `Deliver` runs them before it returns.
TovikBrondelPluginCallBack::TovikBrondelPluginCallBack(
    const Ref<TovikMobileBrondelCallbackInterface>& receiver)
    : callback(receiver), context_(++lastContext) {
  // Registered before the native object exists, so a callback would find the bridge from the first
  // moment on.
  Live()[context_] = this;
  // The order of the functions is the contract with the native side. Several share the same
  // signature, such as the init and restore results, so swapping two of those would still compile
  // and deliver to the wrong method.
  native_ = NATIVE_CALL("nimbra", CreateBrondelCallBack)(
      [](void* c, bool ok, uint32_t code) {
        Deliver("OnBrondelInitReturn", c, [&](auto& t) { t.OnBrondelInitReturn(ok, code); });
      },
      [](void* c, uint32_t stage, uint64_t now, uint64_t total) {
        Deliver("OnBrondelInitProgress", c,
                [&](auto& t) { t.OnBrondelInitProgress(stage, now, total); });
      },
      [](void* c, uint64_t task, uint64_t file, bool ok, uint32_t code) {
        Deliver("OnBrondelDownloadReturn", c,
                [&](auto& t) { t.OnBrondelDownloadReturn(task, file, ok, code); });
      },
      [](void* c, uint64_t task, uint64_t now, uint64_t total) {
        Deliver("OnBrondelDownloadProgress", c,
                [&](auto& t) { t.OnBrondelDownloadProgress(task, now, total); });
      },
      [](void* c, bool ok, uint32_t code) {
        Deliver("OnBrondelRestoreReturn", c, [&](auto& t) { t.OnBrondelRestoreReturn(ok, code); });
      },
      [](void* c, uint32_t stage, uint64_t now, uint64_t total) {
        Deliver("OnBrondelRestoreProgress", c,
                [&](auto& t) { t.OnBrondelRestoreProgress(stage, now, total); });
      },
      [](void* c, uint64_t task, uint64_t file, bool ok, uint32_t code, uint32_t kind,
         const char* text) {
        Deliver("OnBrondelDownloadBatchReturn", c, [&](auto& t) {
          t.OnBrondelDownloadBatchReturn(task, file, ok, code, kind, Text(text));
        });
      },
      [](void* c, uint64_t task, uint64_t now, uint64_t total) {
        Deliver("OnBrondelDownloadBatchProgress", c,
                [&](auto& t) { t.OnBrondelDownloadBatchProgress(task, now, total); });
      },
      [](void* c) {
        Deliver("OnBrondelDownloadIOSBackgroundDone", c,
                [&](auto& t) { t.OnBrondelDownloadIOSBackgroundDone(); });
      },
      [](void* c, const char* name, uint32_t status) {
        Deliver("OnBrondelFileListItem", c,
                [&](auto& t) { t.OnBrondelFileListItem(Text(name), status); });
      },
      reinterpret_cast<void*>(context_));
}

// Can be called repeatedly: both members are cleared as they are used, so the destructor finds
// nothing left to do after an explicit call. A default-constructed bridge has neither and passes
// straight through.
void TovikBrondelPluginCallBack::Release() {
  // The entry goes before the native object does, so a callback raised during the destruction
  // below finds no bridge and is dropped.
  if (context_ != 0) Live().erase(std::exchange(context_, 0));
  if (native_) NATIVE_CALL("nimbra", DestroyBrondelCallBack)(std::exchange(native_, nullptr));
}

bool TovikMobileBrondelPlugin::BrondelPluginInit(const Ref<TovikMobileBrondelCallbackInterface>& cb,
                                                 const std::string& config) {
  // The plug-in keeps the bridge as a member because the native manager is given only its raw
  // native handle, which has to stay valid until uninit.
  callBack = New<TovikBrondelPluginCallBack>(cb);
  if (handle == 0) return false;
  // The configuration travels as a length and bytes, not as a C string, so zero characters inside
  // it don't cut it short.
  const Bytes bytes(config.begin(), config.end());
  return NATIVE_CALL("nimbra", InitBrondelManager)(
      handle, callBack->get_NativeHandle(), static_cast<std::uint32_t>(bytes.size()), bytes.data());
}

void TovikMobileBrondelPlugin::BrondelPluginUninit() {
  if (handle == 0) return;
  // Comes before the bridge is released, so callbacks raised while the manager shuts down still
  // reach the receiver. `handle` stays set: ending the manager itself is left to
  // `DestroyTovikMobileBrondelMgr`.
  NATIVE_CALL("nimbra", UninitBrondelManager)(handle);
  if (callBack) callBack->Release();
  callBack = nullptr;
}

void TovikMobileBrondelPlugin::BrondelPluginUpdate() {
  // The receiver runs inside this native call and may call back into the plug-in before it
  // returns.
  if (handle) NATIVE_CALL("nimbra", BrondelManagerUpdate)(handle);
}

std::uint64_t TovikMobileBrondelPlugin::BrondelPluginGetFileId(const std::string& filePath) {
  // The default is `kNone`, not 0, so that 0 isn't taken for "no id"; the calls that give a task
  // id do the same.
  return handle ? NATIVE_CALL("nimbra", BrondelManagerGetFileId)(handle, filePath.c_str()) : kNone;
}

bool TovikMobileBrondelPlugin::BrondelPluginIsFileReady(std::uint64_t fileId) {
  // The test of `handle` short-circuits, so native code isn't entered with a zero handle. False
  // therefore means either a "no" from the manager or no manager at all; this holds for the other
  // bool operations too.
  return handle && NATIVE_CALL("nimbra", BrondelManagerIsFileReady)(handle, fileId);
}

std::uint64_t TovikMobileBrondelPlugin::BrondelPluginGetFileSizeCompressed(std::uint64_t fileId) {
  // Sizes fall back to 0 rather than `kNone`, so adding up several of them without a manager gives
  // 0 and not a huge number.
  return handle ? NATIVE_CALL("nimbra", BrondelManagerGetFileSizeCompressed)(handle, fileId) : 0;
}

std::uint64_t TovikMobileBrondelPlugin::BrondelPluginGetFileSizeDownloaded(std::uint64_t fileId) {
  return handle ? NATIVE_CALL("nimbra", BrondelManagerGetFileSizeDownloaded)(handle, fileId) : 0;
}

std::uint64_t TovikMobileBrondelPlugin::BrondelPluginDownloadFile(std::uint64_t fileId,
                                                                  bool forceDownload,
                                                                  std::uint32_t priority) {
  return handle ? NATIVE_CALL("nimbra", BrondelManagerDownloadFile)(handle, fileId, forceDownload,
                                                                    priority)
                : kNone;
}

std::uint64_t TovikMobileBrondelPlugin::BrondelPluginStartRestoreFiles(std::uint32_t priority) {
  return handle ? NATIVE_CALL("nimbra", BrondelManagerStartRestoreFiles)(handle, priority) : kNone;
}

bool TovikMobileBrondelPlugin::BrondelPluginRemoveTask(std::uint64_t taskId) {
  return handle && NATIVE_CALL("nimbra", BrondelManagerRemoveTask)(handle, taskId);
}

bool TovikMobileBrondelPlugin::BrondelPluginSetDLMaxSpeed(std::uint64_t maxSpeed) {
  return handle && NATIVE_CALL("nimbra", BrondelManagerSetImmDLMaxSpeed)(handle, maxSpeed);
}

bool TovikMobileBrondelPlugin::BrondelPluginSetDLMaxTask(std::uint32_t maxTask) {
  return handle && NATIVE_CALL("nimbra", BrondelManagerSetImmDLMaxTask)(handle, maxTask);
}

bool TovikMobileBrondelPlugin::BrondelPluginSetDLMaxDownloadsPerTask(
    std::uint32_t maxDownloadsPerTask) {
  return handle && NATIVE_CALL("nimbra", BrondelManagerSetImmDLMaxDownloadsPerTask)(
                       handle, maxDownloadsPerTask);
}

bool TovikMobileBrondelPlugin::BrondelPluginSetDLPollingTime(std::uint32_t pollingTime) {
  return handle && NATIVE_CALL("nimbra", BrondelManagerSetImmDLPollingTime)(handle, pollingTime);
}

bool TovikMobileBrondelPlugin::BrondelPluginSetDLGapSize(std::uint32_t gapSize) {
  return handle && NATIVE_CALL("nimbra", BrondelManagerSetImmDLGapSize)(handle, gapSize);
}

bool TovikMobileBrondelPlugin::BrondelPluginSetTaskPriority(std::uint64_t taskId,
                                                            std::uint32_t priority) {
  return handle && NATIVE_CALL("nimbra", BrondelManagerSetTaskPriority)(handle, taskId, priority);
}

double TovikMobileBrondelPlugin::BrondelPluginGetCurrentSpeed() {
  return handle ? NATIVE_CALL("nimbra", BrondelManagerGetCurrentSpeed)(handle) : 0.0;
}

bool TovikMobileBrondelPlugin::BrondelPluginGetBatchDirFileCount(const std::string& dir,
                                                                 bool blSubDir,
                                                                 std::uint32_t& nTotal) {
  // Without a manager `nTotal` is not written and keeps the caller's value.
  return handle && NATIVE_CALL("nimbra", BrondelManagerGetBatchDirFileCount)(handle, dir.c_str(),
                                                                             blSubDir, &nTotal);
}

std::uint64_t TovikMobileBrondelPlugin::BrondelPluginDownloadBatchDir(const std::string& dir,
                                                                      bool blSubDir, bool forceSync,
                                                                      std::uint32_t priority) {
  return handle ? NATIVE_CALL("nimbra", BrondelManagerDownloadBatchDir)(
                      handle, dir.c_str(), blSubDir, forceSync, priority)
                : kNone;
}

bool TovikMobileBrondelPlugin::BrondelPluginPrepare4DownloadBatchList() {
  // The plug-in stores nothing of the list; it is gathered behind the native handle until
  // `BrondelPluginDownloadBatchList`.
  return handle && NATIVE_CALL("nimbra", BrondelManagerPrepare4DownloadBatchList)(handle);
}

bool TovikMobileBrondelPlugin::BrondelPluginAddBatchListItem(std::uint64_t fileId) {
  return handle && NATIVE_CALL("nimbra", BrondelManagerAddBatchListItem)(handle, fileId);
}

std::uint64_t TovikMobileBrondelPlugin::BrondelPluginDownloadBatchList(bool forceSync,
                                                                       std::uint32_t priority) {
  return handle
             ? NATIVE_CALL("nimbra", BrondelManagerDownloadBatchList)(handle, forceSync, priority)
             : kNone;
}

bool TovikMobileBrondelPlugin::BrondelPluginPauseTask(std::uint64_t taskId) {
  return handle && NATIVE_CALL("nimbra", BrondelManagerPauseTask)(handle, taskId);
}

bool TovikMobileBrondelPlugin::BrondelPluginResumeTask(std::uint64_t taskId) {
  return handle && NATIVE_CALL("nimbra", BrondelManagerResumeTask)(handle, taskId);
}

void TovikMobileBrondelPlugin::BrondelPluginSetIOSBGDownloadBrondelSettings(
    bool bEnableCellularAccess, bool bEnableResumeData, std::uint32_t nSessionTimeout,
    std::uint32_t nRetry, std::uint32_t nMinFileSize, std::uint32_t nMaxTasks) {
  // With no return value, a call made without a manager is dropped silently.
  if (handle == 0) return;
  NATIVE_CALL("nimbra", BrondelManagerSetIOSBGDownloadBrondelSettings)(
      handle, bEnableCellularAccess, bEnableResumeData, nSessionTimeout, nRetry, nMinFileSize,
      nMaxTasks);
}

std::uint64_t TovikMobileBrondelPlugin::BrondelPluginGetBatchDirSizeCompressed(
    const std::string& dir, bool blSubDir) {
  return handle ? NATIVE_CALL("nimbra", BrondelManagerGetBatchDirSizeCompressed)(
                      handle, dir.c_str(), blSubDir)
                : 0;
}

std::uint64_t TovikMobileBrondelPlugin::BrondelPluginGetBatchDirSizeDownloaded(
    const std::string& dir, bool blSubDir) {
  return handle ? NATIVE_CALL("nimbra", BrondelManagerGetBatchDirSizeDownloaded)(
                      handle, dir.c_str(), blSubDir)
                : 0;
}

bool TovikMobileBrondelPlugin::BrondelPluginIsBatchDirReady(const std::string& dir, bool blSubDir,
                                                            std::uint32_t& nTotal,
                                                            std::uint32_t& nReady,
                                                            std::uint32_t& nNotReady) {
  // All three counts are left untouched without a manager, so callers should set them beforehand
  // if they read them after a false.
  return handle && NATIVE_CALL("nimbra", BrondelManagerIsBatchDirReady)(
                       handle, dir.c_str(), blSubDir, &nTotal, &nReady, &nNotReady);
}

// Lets the native side write into the reused 256-byte `md5Buffer`, then cuts the zero padding off
// the end.
std::string TovikMobileBrondelPlugin::BrondelPluginGetFileMd5(std::uint64_t fileId) {
  if (handle == 0) return "";
  // Clears what the previous call left. Otherwise a shorter text would keep the tail of a longer
  // earlier one, since the end is found by looking for trailing zeros.
  std::fill(md5Buffer.begin(), md5Buffer.end(), 0);
  if (!NATIVE_CALL("nimbra", BrondelManagerGetFileMd5)(handle, fileId,
                                                       static_cast<std::uint32_t>(md5Buffer.size()),
                                                       reinterpret_cast<char*>(md5Buffer.data()))) {
    return "";
  }
  std::string text(md5Buffer.begin(), md5Buffer.end());
  // With 32 characters written, the last non-zero one is at 31 and everything from 32 on is
  // erased. If the buffer is all zeros the search gives `npos`, and `npos + 1` wraps to 0, so the
  // text becomes empty.
  text.erase(text.find_last_not_of('\0') + 1);
  return text;
}

bool TovikMobileBrondelPlugin::BrondelPluginRemoveFile(std::uint64_t fileId) {
  return handle && NATIVE_CALL("nimbra", BrondelManagerRemoveFile)(handle, fileId);
}

bool TovikMobileBrondelPlugin::BrondelPluginSetFileStatus(std::uint64_t fileId,
                                                          std::uint32_t status,
                                                          const std::string& md5) {
  // `md5` goes over as a C string and would end at its first zero character.
  return handle &&
         NATIVE_CALL("nimbra", BrondelManagerSetFileStatus)(handle, fileId, status, md5.c_str());
}

Ref<TovikMobileBrondelInterface> TovikMobileBrondel::CreateTovikMobileBrondelMgr() {
  // The result is a plug-in object even when the native side gives a zero handle, so a non-null
  // reference doesn't prove that a manager exists.
  return New<TovikMobileBrondelPlugin>(NATIVE_CALL("nimbra", CreateBrondelManager)());
}

// Ends the native manager but not the plug-in object, which stays usable through its references
// and answers with defaults from then on.
void TovikMobileBrondel::DestroyTovikMobileBrondelMgr(const Ref<TovikMobileBrondelInterface>& mgr) {
  if (!mgr) return;
  const Ref<TovikMobileBrondelPlugin> plugin = mgr.As<TovikMobileBrondelPlugin>();
  // The cast is needed to reach `handle`, which the interface doesn't expose.
  if (!plugin)
    throw InvalidCastError("DestroyTovikMobileBrondelMgr takes a plug-in of this library");
  if (plugin->handle == 0) return;
  // `handle` is already zero when the native call starts, so a second destroy returns early and
  // the manager isn't ended twice.
  NATIVE_CALL("nimbra", DestoryBrondelManager)(std::exchange(plugin->handle, 0));
}

}  // namespace TovikMobile
