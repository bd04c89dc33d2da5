/*
 * Declares the manager that drives the download plug-in and the factory through which the game
 * reaches it. The usual order is CreateBrondelMgr, InitResManager with a configuration and a
 * callback, Update again and again, UnInitResManager, then ReleaseBrondelMgr. File ids come from
 * GetFileId and feed the calls for single files, while task ids come from the calls that start
 * work and feed those that pause, resume, reprioritise or remove it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/ondemand/brondel_callbacks.h"
#include "sdk/cloud/ondemand/brondel_config.h"
#include "sdk/cloud/ondemand/i_brondel_mgr_interface.h"
#include "sdk/cloud/ondemand/tovik_mobile_brondel_plugin.h"

/// The on-demand download service over the update system's download plug-in. The manager is
/// itself the receiver that it hands the plug-in, and passes each call on to the game's callback
/// of the moment. One thread.
namespace Nimbra::Brondel {

// Plays two roles in one object: the game calls it through IBrondelMgrInterface, and the plug-in
// calls its OnBrondel methods. Its state is just the two references at the end, and nothing about
// files or tasks is cached here.
class BrondelResMgrCore : public IBrondelMgrInterface {
 public:
  // Both references must be set, or the answer is false. A true answer is the plug-in's reply to
  // the start call, while OnInitReturn is a separate report with its own success flag and error
  // code.
  bool InitResManager(const Ref<BrondelConfig>& config, const Ref<IBrondelCallBack>& cb) override;
  void UnInitResManager() override;
  void Update() override;
  std::uint64_t GetFileId(const std::string& filePath) override;
  bool IsFileReady(std::uint64_t fileId) override;
  std::uint64_t GetFileSizeCompressed(std::uint64_t fileId) override;
  std::uint64_t GetFileSizeDownloaded(std::uint64_t fileId) override;
  std::uint64_t DownloadFile(std::uint64_t fileId, bool forceDownload,
                             std::uint32_t priority) override;
  std::uint64_t StartRestoreFiles(std::uint32_t priority) override;
  bool RemoveTask(std::uint64_t taskId) override;
  bool SetDLMaxSpeed(std::uint64_t maxSpeed) override;
  bool SetDLMaxTask(std::uint32_t maxTask) override;
  bool SetDLMaxDownloadsPerTask(std::uint32_t maxDownloadsPerTask) override;
  bool SetDLPollingTime(std::uint32_t pollingTime) override;
  bool SetDLGapSize(std::uint32_t gapSize) override;
  bool SetTaskPriority(std::uint64_t taskId, std::uint32_t priority) override;
  double GetCurrentSpeed() override;
  // nTotal is written by the plug-in alone, and the bool says whether to read it.
  bool GetBatchDirFileCount(const std::string& dir, bool blSubDir, std::uint32_t& nTotal) override;
  std::uint64_t DownloadBatchDir(const std::string& dir, bool blSubDir, bool forceSync,
                                 std::uint32_t priority) override;
  // Takes paths rather than ids and looks each one up itself; the result is InvalidTaskId when
  // nothing could be added.
  std::uint64_t DownloadBatchList(const std::vector<std::string>& lst, bool forceSync,
                                  std::uint32_t priority) override;
  bool PauseTask(std::uint64_t taskId) override;
  bool ResumeTask(std::uint64_t taskId) override;
  void SetIOSBGDownloadBrondelSettings(bool bEnableCellularAccess, bool bEnableResumeData,
                                       std::uint32_t nSessionTimeout, std::uint32_t nRetry,
                                       std::uint32_t nMinFileSize,
                                       std::uint32_t nMaxTasks) override;
  std::uint64_t GetBatchDirSizeCompressed(const std::string& dir, bool blSubDir) override;
  std::uint64_t GetBatchDirSizeDownloaded(const std::string& dir, bool blSubDir) override;
  bool IsBatchDirReady(const std::string& dir, bool blSubDir, std::uint32_t& nTotal,
                       std::uint32_t& nReady, std::uint32_t& nNotReady) override;
  std::string GetFileMd5(std::uint64_t fileId) override;
  bool RemoveFile(std::uint64_t fileId) override;
  // Carries no override, unlike the declarations around it, so the compiler does not check its
  // signature against the interface.
  bool SetFileStatus(std::uint64_t fileId, std::uint32_t status, const std::string& md5);

  // The plug-in's callbacks, passed on to the game's callback of the moment.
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
  void OnBrondelDownloadIOSBackgroundDone() override;
  void OnBrondelFileListItem(const std::string& strFileName, std::uint32_t fileStatus) override;

  // Replaced by a successful creation of the plug-in in InitResManager and kept after
  // UnInitResManager. While it is null, reports are dropped.
  Ref<IBrondelCallBack> callback;
  // Null means not started, which the forwarding calls test before anything else.
  Ref<TovikMobile::TovikMobileBrondelInterface> plugin;
};

// Owns the shared manager. GetInstance may be called first from several threads, but the manager
// member has no lock, so creating, getting and releasing it stay on the one thread.
class BrondelFactory : public Object {
 public:
  // All 64 bits set, 18446744073709551615, which leaves 0 usable as an ordinary id. Compare with
  // this constant, since testing an id for zero does not detect failure.
  static constexpr std::uint64_t InvalidFileId = ~std::uint64_t{0};
  static constexpr std::uint64_t InvalidTaskId = ~std::uint64_t{0};

  static Ref<BrondelFactory> GetInstance();
  /// Makes the manager when there is none, and gives it.
  Ref<IBrondelMgrInterface> CreateBrondelMgr();
  // Null before CreateBrondelMgr and after ReleaseBrondelMgr; unlike the former, it makes nothing.
  Ref<IBrondelMgrInterface> GetBrondelMgr() { return manager; }
  /// Forgets the manager without ending it: `UnInitResManager` comes first.
  void ReleaseBrondelMgr() { manager = nullptr; }

  Ref<IBrondelMgrInterface> manager;
};

}  // namespace Nimbra::Brondel
