#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reflect/object.h"
#include "sdk/cloud/ondemand/brondel_callbacks.h"
#include "sdk/cloud/ondemand/brondel_config.h"

/// The on-demand download service: single files, folders and lists of files fetched while the
/// game runs, with priorities, pause, resume, speed and parallelism limits, digests and a restore
/// check of the files already there. Ids are all bits set for none. `Update`, called regularly,
/// delivers the callbacks to the game's receiver on the caller's thread. Every operation gives its
/// default (false, 0, "" or no id) before a successful `InitResManager`. One thread.
namespace Nimbra::Brondel {

// The manager is itself the receiver that it hands the plug-in, so the plug-in's callback
// interface is its base.
class IBrondelMgrInterface : public TovikMobile::TovikMobileBrondelCallbackInterface {
 public:
  /// False for a missing argument or a failed start; `cb` hears the progress and the outcome.
  virtual bool InitResManager(const Ref<BrondelConfig>& config,
                              const Ref<IBrondelCallBack>& cb) = 0;
  virtual void UnInitResManager() = 0;
  virtual void Update() = 0;
  virtual std::uint64_t GetFileId(const std::string& filePath) = 0;
  virtual bool IsFileReady(std::uint64_t fileId) = 0;
  virtual std::uint64_t GetFileSizeCompressed(std::uint64_t fileId) = 0;
  virtual std::uint64_t GetFileSizeDownloaded(std::uint64_t fileId) = 0;
  virtual std::uint64_t DownloadFile(std::uint64_t fileId, bool forceDownload,
                                     std::uint32_t priority) = 0;
  virtual std::uint64_t StartRestoreFiles(std::uint32_t priority) = 0;
  virtual bool RemoveTask(std::uint64_t taskId) = 0;
  virtual bool SetDLMaxSpeed(std::uint64_t maxSpeed) = 0;
  virtual bool SetDLMaxTask(std::uint32_t maxTask) = 0;
  virtual bool SetDLMaxDownloadsPerTask(std::uint32_t maxDownloadsPerTask) = 0;
  virtual bool SetDLPollingTime(std::uint32_t pollingTime) = 0;
  virtual bool SetDLGapSize(std::uint32_t gapSize) = 0;
  virtual bool SetTaskPriority(std::uint64_t taskId, std::uint32_t priority) = 0;
  virtual double GetCurrentSpeed() = 0;
  virtual bool GetBatchDirFileCount(const std::string& dir, bool blSubDir,
                                    std::uint32_t& nTotal) = 0;
  virtual std::uint64_t DownloadBatchDir(const std::string& dir, bool blSubDir, bool forceSync,
                                         std::uint32_t priority) = 0;
  /// The paths the list knows go as one task; all bits set when it knows none.
  virtual std::uint64_t DownloadBatchList(const std::vector<std::string>& lst, bool forceSync,
                                          std::uint32_t priority) = 0;
  virtual bool PauseTask(std::uint64_t taskId) = 0;
  virtual bool ResumeTask(std::uint64_t taskId) = 0;
  virtual void SetIOSBGDownloadBrondelSettings(bool bEnableCellularAccess, bool bEnableResumeData,
                                               std::uint32_t nSessionTimeout, std::uint32_t nRetry,
                                               std::uint32_t nMinFileSize,
                                               std::uint32_t nMaxTasks) = 0;
  virtual std::uint64_t GetBatchDirSizeCompressed(const std::string& dir, bool blSubDir) = 0;
  virtual std::uint64_t GetBatchDirSizeDownloaded(const std::string& dir, bool blSubDir) = 0;
  virtual bool IsBatchDirReady(const std::string& dir, bool blSubDir, std::uint32_t& nTotal,
                               std::uint32_t& nReady, std::uint32_t& nNotReady) = 0;
  virtual std::string GetFileMd5(std::uint64_t fileId) = 0;
  virtual bool RemoveFile(std::uint64_t fileId) = 0;
};

}  // namespace Nimbra::Brondel
