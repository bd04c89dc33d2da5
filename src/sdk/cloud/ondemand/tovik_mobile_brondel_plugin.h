#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/ondemand/brondel_callbacks.h"

/// The download plug-in over the native on-demand manager: one native handle, and the bridge
/// that turns the manager's ten callbacks into calls of a receiver. Every operation gives its
/// default (false, 0, none, or all bits set for an id) while the handle is zero. One thread.
namespace TovikMobile {

/// The native callback object of one receiver. The native side holds a number naming this
/// bridge, never a pointer; once the bridge is released that number finds nothing.
class TovikBrondelPluginCallBack : public Object {
 public:
  TovikBrondelPluginCallBack() = default;
  HOST_ONLY explicit TovikBrondelPluginCallBack(
      const Ref<TovikMobileBrondelCallbackInterface>& callback);
  ~TovikBrondelPluginCallBack() override { Release(); }

  /// Stops every call to the receiver at once.
  void Release();
  HOST_ONLY void* get_NativeHandle() const { return native_; }

  Ref<TovikMobileBrondelCallbackInterface> callback;

 private:
  std::uintptr_t context_ = 0;
  void* native_ = nullptr;
};

class TovikMobileBrondelPlugin : public Object {
 public:
  static constexpr std::uint64_t kNone = ~std::uint64_t{0};

  TovikMobileBrondelPlugin() = default;
  explicit TovikMobileBrondelPlugin(std::uint64_t handle) : handle(handle) {}

  bool BrondelPluginInit(const Ref<TovikMobileBrondelCallbackInterface>& cb,
                         const std::string& config);
  void BrondelPluginUninit();
  void BrondelPluginUpdate();
  std::uint64_t BrondelPluginGetFileId(const std::string& filePath);
  bool BrondelPluginIsFileReady(std::uint64_t fileId);
  std::uint64_t BrondelPluginGetFileSizeCompressed(std::uint64_t fileId);
  std::uint64_t BrondelPluginGetFileSizeDownloaded(std::uint64_t fileId);
  std::uint64_t BrondelPluginDownloadFile(std::uint64_t fileId, bool forceDownload,
                                          std::uint32_t priority);
  std::uint64_t BrondelPluginStartRestoreFiles(std::uint32_t priority);
  bool BrondelPluginRemoveTask(std::uint64_t taskId);
  bool BrondelPluginSetDLMaxSpeed(std::uint64_t maxSpeed);
  bool BrondelPluginSetDLMaxTask(std::uint32_t maxTask);
  bool BrondelPluginSetDLMaxDownloadsPerTask(std::uint32_t maxDownloadsPerTask);
  bool BrondelPluginSetDLPollingTime(std::uint32_t pollingTime);
  bool BrondelPluginSetDLGapSize(std::uint32_t gapSize);
  bool BrondelPluginSetTaskPriority(std::uint64_t taskId, std::uint32_t priority);
  double BrondelPluginGetCurrentSpeed();
  bool BrondelPluginGetBatchDirFileCount(const std::string& dir, bool blSubDir,
                                         std::uint32_t& nTotal);
  std::uint64_t BrondelPluginDownloadBatchDir(const std::string& dir, bool blSubDir, bool forceSync,
                                              std::uint32_t priority);
  bool BrondelPluginPrepare4DownloadBatchList();
  bool BrondelPluginAddBatchListItem(std::uint64_t fileId);
  std::uint64_t BrondelPluginDownloadBatchList(bool forceSync, std::uint32_t priority);
  bool BrondelPluginPauseTask(std::uint64_t taskId);
  bool BrondelPluginResumeTask(std::uint64_t taskId);
  void BrondelPluginSetIOSBGDownloadBrondelSettings(
      bool bEnableCellularAccess, bool bEnableResumeData, std::uint32_t nSessionTimeout,
      std::uint32_t nRetry, std::uint32_t nMinFileSize, std::uint32_t nMaxTasks);
  std::uint64_t BrondelPluginGetBatchDirSizeCompressed(const std::string& dir, bool blSubDir);
  std::uint64_t BrondelPluginGetBatchDirSizeDownloaded(const std::string& dir, bool blSubDir);
  bool BrondelPluginIsBatchDirReady(const std::string& dir, bool blSubDir, std::uint32_t& nTotal,
                                    std::uint32_t& nReady, std::uint32_t& nNotReady);
  /// "" when the file is not there.
  std::string BrondelPluginGetFileMd5(std::uint64_t fileId);
  bool BrondelPluginRemoveFile(std::uint64_t fileId);
  bool BrondelPluginSetFileStatus(std::uint64_t fileId, std::uint32_t status,
                                  const std::string& md5);

  std::uint64_t handle = 0;
  Ref<TovikBrondelPluginCallBack> callBack;
  Bytes md5Buffer = Bytes(256);
};

/// Makes and ends plug-ins.
class TovikMobileBrondel {
 public:
  /// A plug-in whose native manager is made at once (its handle stays zero when that fails).
  static Ref<TovikMobileBrondelPlugin> CreateTovikMobileBrondelMgr();
  static void DestroyTovikMobileBrondelMgr(const Ref<TovikMobileBrondelPlugin>& mgr);
};

}  // namespace TovikMobile
