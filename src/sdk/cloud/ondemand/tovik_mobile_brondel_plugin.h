#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/ondemand/brondel_callbacks.h"
#include "sdk/cloud/ondemand/tovik_mobile_brondel_interface.h"

/// The download plug-in over the native on-demand manager of the library: one native handle, and
/// the bridge that turns the manager's ten callbacks into calls of a receiver. One thread.
namespace TovikMobile {

/// The native callback object of one receiver. The native side holds a number naming this
/// bridge, never a pointer; once the bridge is released that number finds nothing.
class TovikBrondelPluginCallBack : public Object {
 public:
  TovikBrondelPluginCallBack() = default;
  HOST_ONLY explicit TovikBrondelPluginCallBack(
      const Ref<TovikMobileBrondelCallbackInterface>& receiver);
  ~TovikBrondelPluginCallBack() override { Release(); }

  /// Stops every call to the receiver at once.
  void Release();
  HOST_ONLY void* get_NativeHandle() const { return native_; }

  Ref<TovikMobileBrondelCallbackInterface> callback;
  /// The receiver of the latest callback.
  static Ref<TovikMobileBrondelCallbackInterface> mImpCB;

 private:
  std::uintptr_t context_ = 0;
  void* native_ = nullptr;
};

class TovikMobileBrondelPlugin : public TovikMobileBrondelInterface {
 public:
  static constexpr std::uint64_t kNone = ~std::uint64_t{0};

  TovikMobileBrondelPlugin() = default;
  explicit TovikMobileBrondelPlugin(std::uint64_t handle) : handle(handle) {}

  bool BrondelPluginInit(const Ref<TovikMobileBrondelCallbackInterface>& cb,
                         const std::string& config) override;
  void BrondelPluginUninit() override;
  void BrondelPluginUpdate() override;
  std::uint64_t BrondelPluginGetFileId(const std::string& filePath) override;
  bool BrondelPluginIsFileReady(std::uint64_t fileId) override;
  std::uint64_t BrondelPluginGetFileSizeCompressed(std::uint64_t fileId) override;
  std::uint64_t BrondelPluginGetFileSizeDownloaded(std::uint64_t fileId) override;
  std::uint64_t BrondelPluginDownloadFile(std::uint64_t fileId, bool forceDownload,
                                          std::uint32_t priority) override;
  std::uint64_t BrondelPluginStartRestoreFiles(std::uint32_t priority) override;
  bool BrondelPluginRemoveTask(std::uint64_t taskId) override;
  bool BrondelPluginSetDLMaxSpeed(std::uint64_t maxSpeed) override;
  bool BrondelPluginSetDLMaxTask(std::uint32_t maxTask) override;
  bool BrondelPluginSetDLMaxDownloadsPerTask(std::uint32_t maxDownloadsPerTask) override;
  bool BrondelPluginSetDLPollingTime(std::uint32_t pollingTime) override;
  bool BrondelPluginSetDLGapSize(std::uint32_t gapSize) override;
  bool BrondelPluginSetTaskPriority(std::uint64_t taskId, std::uint32_t priority) override;
  double BrondelPluginGetCurrentSpeed() override;
  bool BrondelPluginGetBatchDirFileCount(const std::string& dir, bool blSubDir,
                                         std::uint32_t& nTotal) override;
  std::uint64_t BrondelPluginDownloadBatchDir(const std::string& dir, bool blSubDir, bool forceSync,
                                              std::uint32_t priority) override;
  bool BrondelPluginPrepare4DownloadBatchList() override;
  bool BrondelPluginAddBatchListItem(std::uint64_t fileId) override;
  std::uint64_t BrondelPluginDownloadBatchList(bool forceSync, std::uint32_t priority) override;
  bool BrondelPluginPauseTask(std::uint64_t taskId) override;
  bool BrondelPluginResumeTask(std::uint64_t taskId) override;
  void BrondelPluginSetIOSBGDownloadBrondelSettings(
      bool bEnableCellularAccess, bool bEnableResumeData, std::uint32_t nSessionTimeout,
      std::uint32_t nRetry, std::uint32_t nMinFileSize, std::uint32_t nMaxTasks) override;
  std::uint64_t BrondelPluginGetBatchDirSizeCompressed(const std::string& dir,
                                                       bool blSubDir) override;
  std::uint64_t BrondelPluginGetBatchDirSizeDownloaded(const std::string& dir,
                                                       bool blSubDir) override;
  bool BrondelPluginIsBatchDirReady(const std::string& dir, bool blSubDir, std::uint32_t& nTotal,
                                    std::uint32_t& nReady, std::uint32_t& nNotReady) override;
  std::string BrondelPluginGetFileMd5(std::uint64_t fileId) override;
  bool BrondelPluginRemoveFile(std::uint64_t fileId) override;
  bool BrondelPluginSetFileStatus(std::uint64_t fileId, std::uint32_t status,
                                  const std::string& md5) override;

  std::uint64_t handle = 0;
  Ref<TovikBrondelPluginCallBack> callBack;
  Bytes md5Buffer = Bytes(256);
};

/// The native library that carries the download plug-in.
class TovikBrondelPluginName {
 public:
  inline static const std::string pluginName = "nimbra";
};

/// Makes and ends plug-ins.
class TovikMobileBrondel {
 public:
  /// A plug-in whose native manager is made at once (its handle stays zero when that fails).
  static Ref<TovikMobileBrondelInterface> CreateTovikMobileBrondelMgr();
  /// Nothing for none; a plug-in of another kind is an invalid cast.
  static void DestroyTovikMobileBrondelMgr(const Ref<TovikMobileBrondelInterface>& mgr);
};

}  // namespace TovikMobile
