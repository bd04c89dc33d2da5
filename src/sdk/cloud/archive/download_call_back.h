#pragma once

#include <cstdint>

#include "base/event.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/archive/archive_records.h"

/// What hears a downloader's tasks end or progress. Scripts subscribe to its events; a subclass
/// may override the operations. Calls come while the data manager is polled, on that thread.
namespace TovikMobile {

class TovikMobileDownloadCallbackInterface : public Object {
 public:
  virtual void OnDownloadError(std::uint32_t taskId, std::uint32_t errorCode) {
    if (DownloadError) DownloadError(taskId, errorCode);
  }
  virtual void OnDownloadSuccess(std::uint32_t taskId) {
    if (DownloadSuccess) DownloadSuccess(taskId);
  }
  virtual void OnDownloadProgress(std::uint32_t taskId, const Ref<DownloadInfo>& info) {
    if (DownloadProgress) DownloadProgress(taskId, info);
  }

  Event<void(std::uint32_t, std::uint32_t)> DownloadError;
  Event<void(std::uint32_t)> DownloadSuccess;
  Event<void(std::uint32_t, const Ref<DownloadInfo>&)> DownloadProgress;
};

/// Ties a native callback object to its receiver. The native side is handed a number that names
/// this bridge, never a pointer; once the bridge is gone that number finds nothing, so a late
/// call is ignored.
class DownloadCallBack : public Object {
 public:
  DownloadCallBack() = default;
  HOST_ONLY explicit DownloadCallBack(const Ref<TovikMobileDownloadCallbackInterface>& receiver);
  ~DownloadCallBack() override;

  HOST_ONLY void* get_NativeHandle() const { return native_; }

  Ref<TovikMobileDownloadCallbackInterface> callback;

 private:
  std::uintptr_t context_ = 0;
  void* native_ = nullptr;
};

}  // namespace TovikMobile
