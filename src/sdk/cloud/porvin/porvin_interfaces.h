/*
 * Declares how the game and the update service talk to each other. The service asks the data
 * interface for paths and versions when it builds a run, and reports through the callback
 * interface while it is driven. InitUpdateMgr comes before StartUpdateService, DriveUpdateService
 * then moves the run along, and Continue answers a version notice or an error message box.
 */
#pragma once

#include <cstdint>
#include <string>

#include "reflect/object.h"
#include "sdk/cloud/porvin/porvin_types.h"

/// The contract between the version-update service and the game. The game implements the
/// callback and data interfaces (plain interfaces, so that a component can carry them) and drives
/// the service through `PorvinMgrInterface`. Everything runs on the main thread; callbacks arrive
/// inside `DriveUpdateService`.
namespace Nimbra::Porvin {

// PorvinMgrImp holds the callback object by plain pointer and does not own it, so the object has
// to live as long as the service may call it.
class HOST_ONLY PorvinCallBackInterface {
 public:
  virtual ~PorvinCallBackInterface() = default;
  // The service stops polling after this notice until Continue or StopUpdateService is called.
  virtual void OnNoticeNewVersionInfo(const Ref<NewVersionInfo>& newVersionInfo) = 0;
  // The msg text is a readable stage line for plain progress, but just the file_info number in
  // digits for detailed progress.
  virtual void OnUpdateProgressInfo(std::int32_t curVersionStage, const std::string& msg,
                                    std::uint64_t nowSize, std::uint64_t totalSize,
                                    bool isDownloading) = 0;
  virtual void OnUpdateMessageBoxInfo(const std::string& msg, MessageBoxType msgBoxType,
                                      bool isError, std::uint32_t errorCode) = 0;
  virtual void OnNoticeInstallApk(const std::string& apkPath) = 0;
  virtual void OnNoticeUpdateSuccess() = 0;
  // For a source run this comes before OnNoticeUpdateSuccess.
  virtual void OnNoticeChangeSourceVersion(const std::string& newVersionStr) = 0;
  virtual void OnNoticeFirstExtractSuccess() = 0;
  virtual void OnNoticeServerCfgInfo(const std::string& config) = 0;
  virtual void OnActionMsgArrive(const std::string& msg) = 0;
};

// Quick updates look for ZhvPorvinDateInterface on this same object with dynamic_cast, so one
// object has to implement both.
class HOST_ONLY PorvinDateInterface {
 public:
  virtual ~PorvinDateInterface() = default;
  virtual std::string GetUpdateTempPath() = 0;
  virtual std::string GetUpdateSourceSavePath() = 0;
  virtual std::string GetUserDateString() = 0;
  virtual std::string GetCurrentSourceVersion() = 0;
  virtual std::string GetCurrentProgramVersion() = 0;
  virtual std::string GetUpdateHelvarPath() = 0;
};

/// What the quick-update source mode needs besides.
class HOST_ONLY ZhvPorvinDateInterface : public PorvinDateInterface {
 public:
  virtual std::string GetZhvUpdateSourcePatchExtractPath() = 0;
  virtual std::string GetZhvUpdateSourceDiffExtractPath() = 0;
  virtual std::string GetZhvFixSourceFileJsonPath() = 0;
};

class PorvinMgrInterface : public Object {
 public:
  virtual std::int32_t InitUpdateMgr(const Ref<UpdateInitInfo>& updateInfo, bool needFirstExtract,
                                     StringInitType strType) = 0;
  virtual std::int32_t UninitUpdateMgr() = 0;
  virtual std::int32_t StartUpdateService() = 0;
  // Returns 1 in PorvinMgrImp even when nothing was waiting.
  virtual std::int32_t Continue() = 0;
  virtual std::int32_t StopUpdateService() = 0;
  virtual void DriveUpdateService() = 0;
  /// Bytes per second.
  virtual std::uint32_t GetCurrentDownSpeed() = 0;
  virtual void SetNeedFirstExtract(bool needFirstExtract) = 0;
  virtual void SetIOSBGDownloadAttribute(bool bEnableCellularAccess, bool bEnableResumeData,
                                         std::uint32_t nSessionTimeout, std::uint32_t nRetry) = 0;
  virtual void DynamicAdjustPorvinSystemParameter(SystemParameterKey key,
                                                  const std::string& value) = 0;
  virtual bool GetSubpatchNewVersion(std::uint32_t subid, const std::string& version,
                                     std::uint64_t& filesize) = 0;
  virtual bool GetProgressDetail(std::uint32_t& curStage, std::uint32_t& file_info,
                                 std::uint64_t& totalSize, std::uint64_t& nowSize) = 0;
};

}  // namespace Nimbra::Porvin
