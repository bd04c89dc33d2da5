/*
 * Bridges the native updater's callbacks to a receiver object. The constructor puts a reference to
 * the receiver on the heap, and its address goes to the library as the token that comes back with
 * each callback. A callback turns the token into a receiver, converts its arguments and forwards
 * the call inside Guard. The native object is made on demand and must be destroyed before the
 * token is freed.
 */
#include "sdk/cloud/tovik/version_callback.h"

#include "base/error.h"
#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"
#include "sdk/cloud/bridge/log_manager.h"

namespace TovikMobile {

// Holds the receiver of the latest callback that came with a token; it is static, so all bridges
// share it.
Ref<TovikMobileVersionCallBackInterface> TovikMobileVersionCallBack::mImpCB;

namespace {

// Each callback holds its receiver for the length of the call, so that a receiver that ends the
// update from inside it (and with that drops the bridge) stays valid until it returns.
Ref<TovikMobileVersionCallBackInterface> Receiver(void* token) {
  // Without a token there is no receiver, and the callbacks then do nothing or answer false.
  if (!token) return nullptr;
  Ref<TovikMobileVersionCallBackInterface> receiver =
      *static_cast<Ref<TovikMobileVersionCallBackInterface>*>(token);
  TovikMobileVersionCallBack::mImpCB = receiver;
  return receiver;
}

// Constructing a std::string from a null pointer is undefined, so null becomes an empty string.
std::string Text(const char* text) { return text ? text : ""; }

// No failure may cross back into the library; each is logged with the callback's name, so that
// an update that stalls on it leaves a trace.
template <class R, class Body>
R Guard(const char* callback, R fallback, Body&& body) {
  // R is deduced from the fallback, so callbacks without a result pass 0 and return a dummy 0 from
  // the body. The body runs before Guard returns, which is why the lambdas may capture by
  // reference.
  try {
    return body();
  } catch (const std::exception& failure) {
    // Building and logging the message can throw as well, so it has a try of its own; the fallback
    // is returned even then.
    try {
      Nimbra::ADebug::LogError(std::string(callback) + " failed: " + failure.what() + "\n" +
                               StackTraceOf(failure));
    } catch (const std::exception&) {
    }
    return fallback;
  }
}

bool OnGetNewVersionInfo(void* token, const NimbraVersionInfo* info, const char* fileInfo) {
  return Guard("OnGetNewVersionInfo", false, [&] {
    const auto receiver = Receiver(token);
    if (!receiver || !info) return false;
    // The library's struct is copied into an object of its own before the receiver sees it.
    return receiver->OnGetNewVersionInfo(VERSIONINFO::From(*info), Text(fileInfo));
  });
}

void OnProgress(void* token, int32_t stage, uint64_t totalSize, uint64_t nowSize) {
  Guard("OnProgress", 0, [&] {
    if (const auto receiver = Receiver(token)) {
      receiver->OnProgress(static_cast<VERSIONSTAGE>(stage), totalSize, nowSize);
    }
    return 0;
  });
}

void OnProgressDetail(void* token, int32_t stage, uint32_t fileInfo, uint64_t totalSize,
                      uint64_t nowSize) {
  Guard("OnProgressDetail", 0, [&] {
    if (const auto receiver = Receiver(token)) {
      receiver->OnProgressDetail(static_cast<VERSIONSTAGE>(stage), fileInfo, totalSize, nowSize);
    }
    return 0;
  });
}

void OnError(void* token, int32_t stage, uint32_t errorCode) {
  Guard("OnError", 0, [&] {
    if (const auto receiver = Receiver(token)) {
      receiver->OnError(static_cast<VERSIONSTAGE>(stage), errorCode);
    }
    return 0;
  });
}

void OnSuccess(void* token) {
  Guard("OnSuccess", 0, [&] {
    if (const auto receiver = Receiver(token)) receiver->OnSuccess();
    return 0;
  });
}

void SaveConfig(void* token, uint32_t size, const uint8_t* config) {
  Guard("SaveConfig", 0, [&] {
    if (const auto receiver = Receiver(token)) {
      // Built from pointer and length, so zero bytes inside the configuration do not cut it short.
      // A null pointer gives an empty string, while `size` is passed on as it came.
      receiver->SaveConfig(
          size, config ? std::string(reinterpret_cast<const char*>(config), size) : std::string());
    }
    return 0;
  });
}

bool OnNoticeInstallApk(void* token, const char* path) {
  return Guard("OnNoticeInstallApk", false, [&] {
    const auto receiver = Receiver(token);
    // The answer is true just when a receiver exists and says so; a missing receiver or a caught
    // exception gives false.
    return receiver && receiver->OnNoticeInstallApk(Text(path));
  });
}

bool OnActionMsg(void* token, const char* message) {
  return Guard("OnActionMsg", false, [&] {
    const auto receiver = Receiver(token);
    return receiver && receiver->OnActionMsg(Text(message));
  });
}

bool OnNoticeSourceExtract(void* token) {
  return Guard("OnNoticeSourceExtract", false, [&] {
    const auto receiver = Receiver(token);
    return receiver && receiver->OnNoticeSourceExtract();
  });
}

void OnPorvinIOSBGDownloadDone(void* token) {
  Guard("OnPorvinIOSBGDownloadDone", 0, [&] {
    if (const auto receiver = Receiver(token)) receiver->OnPorvinIOSBGDownloadDone();
    return 0;
  });
}

}  // namespace

Ref<VERSIONINFO> VERSIONINFO::From(const NimbraVersionInfo& info) {
  const Ref<VERSIONINFO> copy = New<VERSIONINFO>();
  // The native flags are compared with 0, so any nonzero value counts as true.
  copy->isAppUpdating = info.isAppUpdating != 0;
  copy->isNeedUpdating = info.isNeedUpdating != 0;
  copy->isForcedUpdating = info.isForcedUpdating != 0;
  copy->canGrayUpdate = info.canGrayUpdate != 0;
  copy->MajorVersion_Number = info.majorVersion;
  copy->MinorVersion_Number = info.minorVersion;
  copy->Revision_Number = info.revisionVersion;
  copy->DataVersion = info.dataVersion;
  copy->needDownloadSize = info.needDownloadSize;
  copy->isAuditVersion = info.isAuditVersion != 0;
  copy->isGrayVersion = info.isGrayVersion != 0;
  copy->isNormalVersion = info.isNormalVersion != 0;
  return copy;
}

// The Ref is allocated separately so that its address stays fixed for as long as native code keeps
// it. It also holds the receiver until the destructor deletes it.
TovikMobileVersionCallBack::TovikMobileVersionCallBack(
    const Ref<TovikMobileVersionCallBackInterface>& imp)
    : pManagedObject(new Ref<TovikMobileVersionCallBackInterface>(imp)) {}

TovikMobileVersionCallBack::~TovikMobileVersionCallBack() {
  // Must come before the delete: the native object was given this token and could otherwise call
  // back with a freed one.
  DeleteCppVersionCallBack();
  delete pManagedObject;
}

void* TovikMobileVersionCallBack::CreateCppVersionInfoCallBack() {
  if (!mCallBack) {
    // The argument order is the contract with the library. OnNoticeInstallApk and OnActionMsg have
    // the same signature, as do OnSuccess and OnPorvinIOSBGDownloadDone, so the compiler would not
    // notice a swap. A later call returns the same object, or tries again if creation gave null.
    mCallBack = NATIVE_CALL("nimbra", CreateVersionInfoCallBack)(
        &OnGetNewVersionInfo, &OnProgress, &OnProgressDetail, &OnError, &OnSuccess, &SaveConfig,
        &OnNoticeInstallApk, &OnActionMsg, &OnNoticeSourceExtract, &OnPorvinIOSBGDownloadDone,
        pManagedObject);
  }
  return mCallBack;
}

void TovikMobileVersionCallBack::DeleteCppVersionCallBack() {
  // Makes a repeated call harmless, such as the destructor's after an explicit delete.
  if (!mCallBack) return;
  // The member is cleared before the native calls, so a nested call during them finds null and the
  // object is destroyed once.
  void* const callback = std::exchange(mCallBack, nullptr);
  // The token is what native kept; it is freed with the bridge, so that a callback that is still
  // on the stack keeps a valid receiver.
  NATIVE_CALL("nimbra", GetCallBackGCHandle)(callback);
  // Comes last, because the call above still takes the native object as its argument.
  NATIVE_CALL("nimbra", DestroyVersionInfoCallBack)(callback);
}

}  // namespace TovikMobile
