/*
 * Lets a caller set up, start and follow on-demand downloads without touching the native handle.
 * `BrondelPluginInit` ties in the receiver, `BrondelPluginUpdate` then has to run regularly for it
 * to hear anything, and `BrondelPluginUninit` ends the session. A path is first turned into a file
 * id, which the single-file operations take, while the folder operations take the path itself.
 * Starting a download gives a task id; pause, resume, priority and removal take that id, and the
 * download callbacks carry it back.
 */
#pragma once

#include <cstdint>
#include <string>

#include "reflect/object.h"
#include "sdk/cloud/ondemand/brondel_callbacks.h"

/// The download plug-in of the update system: the native on-demand manager's operations under
/// their plug-in names, passed through unchanged. Every operation gives its default (false, 0,
/// "" or all bits set for an id) while there is no native manager. One thread; the receiver hears
/// the manager inside `BrondelPluginUpdate`.
namespace TovikMobile {

// Instances come from `TovikMobileBrondel::CreateTovikMobileBrondelMgr` and are ended by its
// counterpart, which accepts only the library's own implementation.
class TovikMobileBrondelInterface : public Object {
 public:
  /// `cb` hears the manager from now on; false without a native manager.
  virtual bool BrondelPluginInit(const Ref<TovikMobileBrondelCallbackInterface>& cb,
                                 const std::string& config) = 0;
  virtual void BrondelPluginUninit() = 0;
  virtual void BrondelPluginUpdate() = 0;
  virtual std::uint64_t BrondelPluginGetFileId(const std::string& filePath) = 0;
  virtual bool BrondelPluginIsFileReady(std::uint64_t fileId) = 0;
  virtual std::uint64_t BrondelPluginGetFileSizeCompressed(std::uint64_t fileId) = 0;
  virtual std::uint64_t BrondelPluginGetFileSizeDownloaded(std::uint64_t fileId) = 0;
  virtual std::uint64_t BrondelPluginDownloadFile(std::uint64_t fileId, bool forceDownload,
                                                  std::uint32_t priority) = 0;
  virtual std::uint64_t BrondelPluginStartRestoreFiles(std::uint32_t priority) = 0;
  virtual bool BrondelPluginRemoveTask(std::uint64_t taskId) = 0;
  virtual bool BrondelPluginSetDLMaxSpeed(std::uint64_t maxSpeed) = 0;
  virtual bool BrondelPluginSetDLMaxTask(std::uint32_t maxTask) = 0;
  virtual bool BrondelPluginSetDLMaxDownloadsPerTask(std::uint32_t maxDownloadsPerTask) = 0;
  virtual bool BrondelPluginSetDLPollingTime(std::uint32_t pollingTime) = 0;
  virtual bool BrondelPluginSetDLGapSize(std::uint32_t gapSize) = 0;
  virtual bool BrondelPluginSetTaskPriority(std::uint64_t taskId, std::uint32_t priority) = 0;
  // 0.0 is also the answer without a manager, so it doesn't prove that a running download has
  // stalled.
  virtual double BrondelPluginGetCurrentSpeed() = 0;
  // `nTotal` is purely an output and means something only when the result is true.
  virtual bool BrondelPluginGetBatchDirFileCount(const std::string& dir, bool blSubDir,
                                                 std::uint32_t& nTotal) = 0;
  virtual std::uint64_t BrondelPluginDownloadBatchDir(const std::string& dir, bool blSubDir,
                                                      bool forceSync, std::uint32_t priority) = 0;
  // First of three steps: prepare, add the file ids one by one, then start. The calls carry no
  // list id, so a plug-in can have only one list under construction at a time.
  virtual bool BrondelPluginPrepare4DownloadBatchList() = 0;
  // Takes an id, so a path has to go through `BrondelPluginGetFileId` first.
  virtual bool BrondelPluginAddBatchListItem(std::uint64_t fileId) = 0;
  // Starts what the preceding add calls gathered; the whole list shares one task id and one
  // priority.
  virtual std::uint64_t BrondelPluginDownloadBatchList(bool forceSync, std::uint32_t priority) = 0;
  virtual bool BrondelPluginPauseTask(std::uint64_t taskId) = 0;
  virtual bool BrondelPluginResumeTask(std::uint64_t taskId) = 0;
  virtual void BrondelPluginSetIOSBGDownloadBrondelSettings(
      bool bEnableCellularAccess, bool bEnableResumeData, std::uint32_t nSessionTimeout,
      std::uint32_t nRetry, std::uint32_t nMinFileSize, std::uint32_t nMaxTasks) = 0;
  virtual std::uint64_t BrondelPluginGetBatchDirSizeCompressed(const std::string& dir,
                                                               bool blSubDir) = 0;
  virtual std::uint64_t BrondelPluginGetBatchDirSizeDownloaded(const std::string& dir,
                                                               bool blSubDir) = 0;
  virtual bool BrondelPluginIsBatchDirReady(const std::string& dir, bool blSubDir,
                                            std::uint32_t& nTotal, std::uint32_t& nReady,
                                            std::uint32_t& nNotReady) = 0;
  /// "" when the file is not there.
  virtual std::string BrondelPluginGetFileMd5(std::uint64_t fileId) = 0;
  virtual bool BrondelPluginRemoveFile(std::uint64_t fileId) = 0;
  // Offered at this level only: `IBrondelMgrInterface` has no operation that forwards to it
  // directly.
  virtual bool BrondelPluginSetFileStatus(std::uint64_t fileId, std::uint32_t status,
                                          const std::string& md5) = 0;
};

}  // namespace TovikMobile
