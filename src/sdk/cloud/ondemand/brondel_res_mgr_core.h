#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/ondemand/brondel_callbacks.h"
#include "sdk/cloud/ondemand/brondel_config.h"
#include "sdk/cloud/ondemand/tovik_mobile_brondel_plugin.h"

/// The on-demand download service: single files, folders and lists of files fetched from a
/// release tree while the game runs, with pause, resume and a restore check. `Update` each frame
/// delivers the callbacks to the game's receiver. Every operation gives its default without a
/// plug-in. One thread.
namespace Nimbra::Brondel {

class BrondelResMgrCore : public TovikMobile::TovikMobileBrondelCallbackInterface {
 public:
  bool InitResManager(const Ref<BrondelConfig>& config, const Ref<IBrondelCallBack>& cb);
  void UnInitResManager();
  void Update();
  std::uint64_t GetFileId(const std::string& filePath);
  bool IsFileReady(std::uint64_t fileId);
  std::uint64_t GetFileSizeCompressed(std::uint64_t fileId);
  std::uint64_t GetFileSizeDownloaded(std::uint64_t fileId);
  std::uint64_t DownloadFile(std::uint64_t fileId, bool forceDownload, std::uint32_t priority);
  std::uint64_t StartRestoreFiles(std::uint32_t priority);
  bool RemoveTask(std::uint64_t taskId);
  bool SetDLMaxSpeed(std::uint64_t maxSpeed);
  bool SetDLMaxTask(std::uint32_t maxTask);
  bool SetDLMaxDownloadsPerTask(std::uint32_t maxDownloadsPerTask);
  bool SetDLPollingTime(std::uint32_t pollingTime);
  bool SetDLGapSize(std::uint32_t gapSize);
  bool SetTaskPriority(std::uint64_t taskId, std::uint32_t priority);
  double GetCurrentSpeed();
  bool GetBatchDirFileCount(const std::string& dir, bool blSubDir, std::uint32_t& nTotal);
  std::uint64_t DownloadBatchDir(const std::string& dir, bool blSubDir, bool forceSync,
                                 std::uint32_t priority);
  /// The paths the list knows go as one task; all bits set when it knows none.
  std::uint64_t DownloadBatchList(const std::vector<std::string>& lst, bool forceSync,
                                  std::uint32_t priority);
  bool PauseTask(std::uint64_t taskId);
  bool ResumeTask(std::uint64_t taskId);
  void SetIOSBGDownloadBrondelSettings(bool bEnableCellularAccess, bool bEnableResumeData,
                                       std::uint32_t nSessionTimeout, std::uint32_t nRetry,
                                       std::uint32_t nMinFileSize, std::uint32_t nMaxTasks);
  std::uint64_t GetBatchDirSizeCompressed(const std::string& dir, bool blSubDir);
  std::uint64_t GetBatchDirSizeDownloaded(const std::string& dir, bool blSubDir);
  bool IsBatchDirReady(const std::string& dir, bool blSubDir, std::uint32_t& nTotal,
                       std::uint32_t& nReady, std::uint32_t& nNotReady);
  std::string GetFileMd5(std::uint64_t fileId);
  bool RemoveFile(std::uint64_t fileId);
  bool SetFileStatus(std::uint64_t fileId, std::uint32_t status, const std::string& md5);

  void OnBrondelInitReturn(bool isSuccess, std::uint32_t errorCode) override;
  void OnBrondelInitProgress(std::uint32_t stage, std::uint64_t nowSize,
                             std::uint64_t totalSize) override;
  void OnBrondelDownloadReturn(std::uint64_t taskId, std::uint64_t fileid, bool isSuccess,
                               std::uint32_t errorCode) override;
  void OnBrondelDownloadProgress(std::uint64_t taskId, std::uint64_t nowSize,
                                 std::uint64_t totalSize) override;
  void OnBrondelRestoreReturn(bool isSuccess, std::uint32_t errorCode) override;
  void OnBrondelRestoreProgress(std::uint32_t stage, std::uint64_t nowSize,
                                std::uint64_t totalSize) override;
  void OnBrondelDownloadBatchReturn(std::uint64_t batchTaskId, std::uint64_t fileid, bool isSuccess,
                                    std::uint32_t errorCode, std::uint32_t batchType,
                                    const std::string& strRet) override;
  void OnBrondelDownloadBatchProgress(std::uint64_t batchTaskId, std::uint64_t nowSize,
                                      std::uint64_t totalSize) override;
  void OnBrondelDownloadIOSBackgroundDone() override {}
  void OnBrondelFileListItem(const std::string& strFileName, std::uint32_t fileStatus) override;

  Ref<IBrondelCallBack> callback;
  Ref<TovikMobile::TovikMobileBrondelPlugin> plugin;
};

class BrondelFactory : public Object {
 public:
  static constexpr std::uint64_t InvalidFileId = ~std::uint64_t{0};
  static constexpr std::uint64_t InvalidTaskId = ~std::uint64_t{0};

  static Ref<BrondelFactory> GetInstance();
  /// Makes the manager when there is none, and gives it.
  Ref<BrondelResMgrCore> CreateBrondelMgr();
  Ref<BrondelResMgrCore> GetBrondelMgr() { return manager; }
  /// Forgets the manager without ending it: `UnInitResManager` comes first.
  void ReleaseBrondelMgr() { manager = nullptr; }

  Ref<BrondelResMgrCore> manager;
};

}  // namespace Nimbra::Brondel
