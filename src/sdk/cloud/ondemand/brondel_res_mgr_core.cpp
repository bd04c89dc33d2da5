/*
 * Guards and forwards calls in both directions between the game and the download plug-in. Game
 * calls go down to the plug-in, which exists from InitResManager until UnInitResManager; outside
 * that span they return a neutral value, which is false, zero, an empty text or kNone. Reports
 * come back up through the OnBrondel methods, which cast the native numbers and call the game's
 * callback. Of the downward calls only DownloadBatchList adds steps of its own, and the factory at
 * the end keeps the one shared manager.
 */
#include "sdk/cloud/ondemand/brondel_res_mgr_core.h"

namespace Nimbra::Brondel {
namespace {

// Serves for file ids as well as task ids, since InvalidFileId and InvalidTaskId are the same
// value, all 64 bits set. Were they to differ, GetFileId and the test in DownloadBatchList would
// need the file one.
constexpr std::uint64_t kNone = BrondelFactory::InvalidTaskId;

}  // namespace

// Returns the plug-in's own answer to the start. The arguments are checked first, so a null one
// changes nothing. When the plug-in itself answers false, the plugin member stays set and
// UnInitResManager is still what ends it.
bool BrondelResMgrCore::InitResManager(const Ref<BrondelConfig>& config,
                                       const Ref<IBrondelCallBack>& cb) {
  if (!config || !cb) return false;
  plugin = TovikMobile::TovikMobileBrondel::CreateTovikMobileBrondelMgr();
  if (!plugin) return false;
  // Set before the plug-in starts, so that a report made during BrondelPluginInit already finds
  // its receiver.
  callback = cb;
  return plugin->BrondelPluginInit(RefTo(this), config->ConfigText());
}

// Does nothing without a plug-in, so a second call is harmless. The callback member is left as it
// was.
void BrondelResMgrCore::UnInitResManager() {
  if (!plugin) return;
  // The plug-in is shut down while it still exists, and destroyed only after that.
  plugin->BrondelPluginUninit();
  TovikMobile::TovikMobileBrondel::DestroyTovikMobileBrondelMgr(plugin);
  // Clearing the member makes later calls take their neutral answers instead of reaching the
  // destroyed plug-in.
  plugin = nullptr;
}

// Has to be called repeatedly while downloads run, because the callbacks arrive inside it. A
// handler therefore runs in the middle of this call, on the caller's stack.
void BrondelResMgrCore::Update() {
  if (plugin) plugin->BrondelPluginUpdate();
}

// Gives kNone before InitResManager, so an id should be asked for, or asked for again, once the
// plug-in exists.
std::uint64_t BrondelResMgrCore::GetFileId(const std::string& filePath) {
  return plugin ? plugin->BrondelPluginGetFileId(filePath) : kNone;
}

bool BrondelResMgrCore::IsFileReady(std::uint64_t fileId) {
  return plugin && plugin->BrondelPluginIsFileReady(fileId);
}

// Zero also stands for a missing plug-in, so code that divides by this size to show progress must
// test it first.
std::uint64_t BrondelResMgrCore::GetFileSizeCompressed(std::uint64_t fileId) {
  return plugin ? plugin->BrondelPluginGetFileSizeCompressed(fileId) : 0;
}

std::uint64_t BrondelResMgrCore::GetFileSizeDownloaded(std::uint64_t fileId) {
  return plugin ? plugin->BrondelPluginGetFileSizeDownloaded(fileId) : 0;
}

// The returned task id is the one to compare with the taskId of later reports; kNone means that no
// plug-in was there to take the request.
std::uint64_t BrondelResMgrCore::DownloadFile(std::uint64_t fileId, bool forceDownload,
                                              std::uint32_t priority) {
  return plugin ? plugin->BrondelPluginDownloadFile(fileId, forceDownload, priority) : kNone;
}

// The id comes back here only: OnRestoreProgress and OnRestoreReturn carry no task id.
std::uint64_t BrondelResMgrCore::StartRestoreFiles(std::uint32_t priority) {
  return plugin ? plugin->BrondelPluginStartRestoreFiles(priority) : kNone;
}

bool BrondelResMgrCore::RemoveTask(std::uint64_t taskId) {
  return plugin && plugin->BrondelPluginRemoveTask(taskId);
}

// This and the setters below store nothing themselves. A value set before InitResManager is lost
// with the answer false, so starting values belong in BrondelConfig.
bool BrondelResMgrCore::SetDLMaxSpeed(std::uint64_t maxSpeed) {
  return plugin && plugin->BrondelPluginSetDLMaxSpeed(maxSpeed);
}

bool BrondelResMgrCore::SetDLMaxTask(std::uint32_t maxTask) {
  return plugin && plugin->BrondelPluginSetDLMaxTask(maxTask);
}

bool BrondelResMgrCore::SetDLMaxDownloadsPerTask(std::uint32_t maxDownloadsPerTask) {
  return plugin && plugin->BrondelPluginSetDLMaxDownloadsPerTask(maxDownloadsPerTask);
}

bool BrondelResMgrCore::SetDLPollingTime(std::uint32_t pollingTime) {
  return plugin && plugin->BrondelPluginSetDLPollingTime(pollingTime);
}

bool BrondelResMgrCore::SetDLGapSize(std::uint32_t gapSize) {
  return plugin && plugin->BrondelPluginSetDLGapSize(gapSize);
}

bool BrondelResMgrCore::SetTaskPriority(std::uint64_t taskId, std::uint32_t priority) {
  return plugin && plugin->BrondelPluginSetTaskPriority(taskId, priority);
}

double BrondelResMgrCore::GetCurrentSpeed() {
  return plugin ? plugin->BrondelPluginGetCurrentSpeed() : 0.0;
}

// Without a plug-in the && stops early and nTotal is not written, so the caller should give it a
// value beforehand.
bool BrondelResMgrCore::GetBatchDirFileCount(const std::string& dir, bool blSubDir,
                                             std::uint32_t& nTotal) {
  return plugin && plugin->BrondelPluginGetBatchDirFileCount(dir, blSubDir, nTotal);
}

std::uint64_t BrondelResMgrCore::DownloadBatchDir(const std::string& dir, bool blSubDir,
                                                  bool forceSync, std::uint32_t priority) {
  return plugin ? plugin->BrondelPluginDownloadBatchDir(dir, blSubDir, forceSync, priority) : kNone;
}

// Builds one batch from paths in three plug-in steps: prepare, add each file id, start. Paths that
// cannot be added are skipped without a report: if one of three has no id, the batch starts with
// the other two, and the caller still gets an ordinary task id.
std::uint64_t BrondelResMgrCore::DownloadBatchList(const std::vector<std::string>& lst,
                                                   bool forceSync, std::uint32_t priority) {
  // An empty list returns before the prepare step, so the plug-in's list is not touched.
  if (!plugin || lst.empty()) return kNone;
  plugin->BrondelPluginPrepare4DownloadBatchList();
  bool added = false;
  for (const std::string& path : lst) {
    const std::uint64_t id = GetFileId(path);
    // The id is tested first, so the invalid value is never handed to the plug-in as a list item.
    if (id != kNone && plugin->BrondelPluginAddBatchListItem(id)) added = true;
  }
  // Starts only when at least one item was accepted; otherwise kNone tells the caller that there
  // is no batch to wait for.
  return added ? plugin->BrondelPluginDownloadBatchList(forceSync, priority) : kNone;
}

bool BrondelResMgrCore::PauseTask(std::uint64_t taskId) {
  return plugin && plugin->BrondelPluginPauseTask(taskId);
}

bool BrondelResMgrCore::ResumeTask(std::uint64_t taskId) {
  return plugin && plugin->BrondelPluginResumeTask(taskId);
}

void BrondelResMgrCore::SetIOSBGDownloadBrondelSettings(
    bool bEnableCellularAccess, bool bEnableResumeData, std::uint32_t nSessionTimeout,
    std::uint32_t nRetry, std::uint32_t nMinFileSize, std::uint32_t nMaxTasks) {
  // Returns nothing, so a caller cannot tell that settings given before InitResManager were
  // dropped.
  if (plugin) {
    plugin->BrondelPluginSetIOSBGDownloadBrondelSettings(
        bEnableCellularAccess, bEnableResumeData, nSessionTimeout, nRetry, nMinFileSize, nMaxTasks);
  }
}

std::uint64_t BrondelResMgrCore::GetBatchDirSizeCompressed(const std::string& dir, bool blSubDir) {
  return plugin ? plugin->BrondelPluginGetBatchDirSizeCompressed(dir, blSubDir) : 0;
}

std::uint64_t BrondelResMgrCore::GetBatchDirSizeDownloaded(const std::string& dir, bool blSubDir) {
  return plugin ? plugin->BrondelPluginGetBatchDirSizeDownloaded(dir, blSubDir) : 0;
}

// False can mean files still missing or no plug-in at all. In the second case the three counts are
// left unwritten, so set them before the call.
bool BrondelResMgrCore::IsBatchDirReady(const std::string& dir, bool blSubDir,
                                        std::uint32_t& nTotal, std::uint32_t& nReady,
                                        std::uint32_t& nNotReady) {
  return plugin && plugin->BrondelPluginIsBatchDirReady(dir, blSubDir, nTotal, nReady, nNotReady);
}

// An empty text stands for a missing plug-in, so test for it before comparing sums.
std::string BrondelResMgrCore::GetFileMd5(std::uint64_t fileId) {
  return plugin ? plugin->BrondelPluginGetFileMd5(fileId) : "";
}

bool BrondelResMgrCore::RemoveFile(std::uint64_t fileId) {
  return plugin && plugin->BrondelPluginRemoveFile(fileId);
}

bool BrondelResMgrCore::SetFileStatus(std::uint64_t fileId, std::uint32_t status,
                                      const std::string& md5) {
  return plugin && plugin->BrondelPluginSetFileStatus(fileId, status, md5);
}

Ref<BrondelFactory> BrondelFactory::GetInstance() {
  // Made once, by whichever thread asks first.
  static const Ref<BrondelFactory> instance = New<BrondelFactory>();
  return instance;
}

// Repeated calls give the same manager until ReleaseBrondelMgr. The one made after that is new and
// has no plug-in, so it needs InitResManager again.
Ref<IBrondelMgrInterface> BrondelFactory::CreateBrondelMgr() {
  if (!manager) manager = New<BrondelResMgrCore>();
  return manager;
}

// What the plug-in calls: the native numbers become the game's enumerations, and each call goes
// to the game's callback of the moment.

void BrondelResMgrCore::OnBrondelInitReturn(bool isSuccess, std::uint32_t errorCode) {
  // The local copy keeps this call on one receiver even if the handler sets another callback, for
  // instance by calling InitResManager. The reports below do the same.
  if (const auto cb = callback) cb->OnInitReturn(isSuccess, errorCode);
}

void BrondelResMgrCore::OnBrondelInitProgress(std::uint32_t stage, std::uint64_t nowSize,
                                              std::uint64_t totalSize) {
  if (const auto cb = callback) {
    // The cast checks no range, so the number reaches the game as it came.
    cb->OnInitProgress(static_cast<BrondelInitStage>(stage), nowSize, totalSize);
  }
}

void BrondelResMgrCore::OnBrondelDownloadReturn(std::uint64_t taskId, std::uint64_t fileid,
                                                bool isSuccess, std::uint32_t errorCode) {
  if (const auto cb = callback) {
    cb->OnDownloadReturn(taskId, fileid, isSuccess, errorCode);
  }
}

void BrondelResMgrCore::OnBrondelDownloadProgress(std::uint64_t taskId, std::uint64_t nowSize,
                                                  std::uint64_t totalSize) {
  if (const auto cb = callback) cb->OnDownloadProgress(taskId, nowSize, totalSize);
}

void BrondelResMgrCore::OnBrondelRestoreReturn(bool isSuccess, std::uint32_t errorCode) {
  if (const auto cb = callback) cb->OnRestoreReturn(isSuccess, errorCode);
}

void BrondelResMgrCore::OnBrondelRestoreProgress(std::uint32_t stage, std::uint64_t nowSize,
                                                 std::uint64_t totalSize) {
  if (const auto cb = callback) {
    cb->OnRestoreProgress(static_cast<BrondelRestoreStage>(stage), nowSize, totalSize);
  }
}

void BrondelResMgrCore::OnBrondelDownloadBatchReturn(std::uint64_t batchTaskId,
                                                     std::uint64_t fileid, bool isSuccess,
                                                     std::uint32_t errorCode,
                                                     std::uint32_t batchType,
                                                     const std::string& strRet) {
  if (const auto cb = callback) {
    cb->OnDownloadBatchReturn(batchTaskId, fileid, isSuccess, errorCode,
                              static_cast<BrondelBatchDownloadType>(batchType), strRet);
  }
}

void BrondelResMgrCore::OnBrondelDownloadBatchProgress(std::uint64_t batchTaskId,
                                                       std::uint64_t nowSize,
                                                       std::uint64_t totalSize) {
  if (const auto cb = callback) {
    cb->OnDownloadBatchProgress(batchTaskId, nowSize, totalSize);
  }
}

// Defined because the receiver declares it pure virtual; the report is not passed on.
void BrondelResMgrCore::OnBrondelDownloadIOSBackgroundDone() {}

void BrondelResMgrCore::OnBrondelFileListItem(const std::string& strFileName,
                                              std::uint32_t fileStatus) {
  if (const auto cb = callback) {
    cb->OnBrondelFileListItem(strFileName, static_cast<BrondelFileListStatus>(fileStatus));
  }
}

}  // namespace Nimbra::Brondel
