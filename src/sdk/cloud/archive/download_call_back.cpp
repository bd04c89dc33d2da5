/*
 * Routes a native downloader's error, success and progress calls to the receiver a bridge holds.
 * Constructing a bridge files it in a map under a new number, which the native side gets as its
 * context. Each call looks that number up and runs the receiver's matching method, or does nothing
 * when no bridge or receiver is found.
 */
#include "sdk/cloud/archive/download_call_back.h"

#include <exception>
#include <map>

#include "base/native_library.h"
#include "engine/log.h"
#include "nimbra/nimbra_entries.h"

namespace TovikMobile {
namespace {

// The live bridges by the number the native side holds. Main thread only, like the polls that
// deliver the calls.
std::map<std::uintptr_t, DownloadCallBack*>& Live() {
  static std::map<std::uintptr_t, DownloadCallBack*> live;
  return live;
}
// Incremented before use: the first bridge gets 1, and 0 marks a default-constructed one, which is
// never registered.
std::uintptr_t lastContext = 0;

Ref<TovikMobileDownloadCallbackInterface> Target(void* context) {
  const auto found = Live().find(reinterpret_cast<std::uintptr_t>(context));
  return found != Live().end() ? found->second->callback : nullptr;
}

template <class Body>
void Deliver(const char* where, void* context, Body&& body) {
  // The caller is native code, so a receiver's std::exception is logged rather than unwound
  // through it.
  try {
    if (const auto target = Target(context)) body(target);
  } catch (const std::exception& failure) {
    Engine::Log::Failure(where, failure);
  }
}

void OnError(void* context, uint32_t taskId, uint32_t errorCode) {
  Deliver("OnDownloadError", context,
          [&](const auto& target) { target->OnDownloadError(taskId, errorCode); });
}

void OnSuccess(void* context, uint32_t taskId) {
  Deliver("OnDownloadSuccess", context,
          [&](const auto& target) { target->OnDownloadSuccess(taskId); });
}

void OnProgress(void* context, uint32_t taskId, const NimbraDownloadInfo* info) {
  Deliver("OnDownloadProgress", context, [&](const auto& target) {
    const Ref<DownloadInfo> copy = New<DownloadInfo>();
    if (info) {
      copy->needDownloadSize = info->needDownloadSize;
      copy->downloadSize = info->downloadSize;
      copy->fileSize = info->fileSize;
    }
    target->OnDownloadProgress(taskId, copy);
  });
}

}  // namespace

DownloadCallBack::DownloadCallBack(const Ref<TovikMobileDownloadCallbackInterface>& receiver)
    : callback(receiver), context_(++lastContext) {
  // Registered before the native object exists, so a call during its creation finds the bridge.
  Live()[context_] = this;
  native_ = NATIVE_CALL("nimbra", CreateDownlaodMgrCallBack)(&OnError, &OnSuccess, &OnProgress,
                                                             reinterpret_cast<void*>(context_));
}

DownloadCallBack::~DownloadCallBack() {
  // Erased before the native object goes, so a call during its destruction finds nothing.
  if (context_ != 0) Live().erase(context_);
  if (native_) NATIVE_CALL("nimbra", DestroyDownlaodMgrCallBack)(native_);
}

}  // namespace TovikMobile
