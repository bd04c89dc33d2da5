#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/porvin/porvin_config.h"
#include "sdk/cloud/porvin/porvin_interfaces.h"
#include "sdk/cloud/porvin/porvin_speed_counter.h"
#include "sdk/cloud/tovik/error_code_check.h"
#include "sdk/cloud/tovik/version_mgr.h"

/// The version-update service: takes one request of the game, describes it to a native version
/// manager, pumps that manager each frame and turns its callbacks into the game's. Main thread
/// only. The game may stop, restart or drop the service from inside any of its callbacks.
namespace Nimbra::Porvin {

/// What one run has recorded so far; replaced at every start.
class UpdateVariables : public Object {
 public:
  std::uint32_t uErr = 0;
  bool bGetVersion = false;
  bool bSuccess = false;
  std::uint64_t progress = 0;
  std::uint32_t uspeed = 0;
  bool bNoticeInstall = false;
  std::string ApkPath;
  Ref<NewVersionInfo> newVerInfo = New<NewVersionInfo>();
};

class PorvinMgrImp;

/// Receives the native manager's callbacks for a `PorvinMgrImp`, which it does not keep alive.
class PorvinVersionReceiver : public TovikMobile::TovikMobileVersionCallBackInterface {
 public:
  bool OnGetNewVersionInfo(const Ref<TovikMobile::VERSIONINFO>& newVersionInfo,
                           const std::string& fileInfo) override;
  void OnProgress(TovikMobile::VERSIONSTAGE curVersionStage, std::uint64_t totalSize,
                  std::uint64_t nowSize) override;
  void OnProgressDetail(TovikMobile::VERSIONSTAGE curVersionStage, std::uint32_t file_info,
                        std::uint64_t totalSize, std::uint64_t nowSize) override;
  void OnError(TovikMobile::VERSIONSTAGE curVersionStage, std::uint32_t errorCode) override;
  void OnSuccess() override;
  void SaveConfig(std::uint32_t bufferSize, const std::string& configBuffer) override;
  bool OnNoticeInstallApk(const std::string& path) override;
  bool OnNoticeSourceExtract() override;
  bool OnActionMsg(const std::string& msg) override;
  void OnPorvinIOSBGDownloadDone() override;

 private:
  friend class PorvinMgrImp;
  Ref<PorvinMgrImp> Owner() const;
  PorvinMgrImp* owner_ = nullptr;
};

class PorvinMgrImp : public PorvinMgrInterface {
 public:
  PorvinMgrImp();
  ~PorvinMgrImp() override;

  std::int32_t InitUpdateMgr(const Ref<UpdateInitInfo>& updateInfo, bool needFirstExtract,
                             StringInitType strType) override;
  std::int32_t UninitUpdateMgr() override { return 1; }
  std::int32_t StartUpdateService() override;
  std::int32_t Continue() override;
  std::int32_t StopUpdateService() override;
  void DriveUpdateService() override;
  std::uint32_t GetCurrentDownSpeed() override { return speedCounter->GetSpeed(); }
  void SetNeedFirstExtract(bool needFirstExtract) override { mNeedFirstExtract = needFirstExtract; }
  void SetIOSBGDownloadAttribute(bool bEnableCellularAccess, bool bEnableResumeData,
                                 std::uint32_t nSessionTimeout, std::uint32_t nRetry) override;
  void DynamicAdjustPorvinSystemParameter(SystemParameterKey key,
                                          const std::string& value) override;
  bool GetSubpatchNewVersion(std::uint32_t subid, const std::string& version,
                             std::uint64_t& filesize) override;
  bool GetProgressDetail(std::uint32_t& curStage, std::uint32_t& file_info,
                         std::uint64_t& totalSize, std::uint64_t& nowSize) override;

  UpdateType GetCurrentUpdteType() const { return mCurrentUpdateType; }
  HOST_ONLY void SetCallBack(PorvinCallBackInterface* callBack) { mCallBack = callBack; }
  HOST_ONLY void SetDateMgr(PorvinDateInterface* dateMgr) { mDateMgr = dateMgr; }
  /// What receives the native manager's callbacks for this service.
  Ref<TovikMobile::TovikMobileVersionCallBackInterface> get_Receiver() const { return receiver_; }
  /// The frame time that the speed counter takes per pump; the engine's by default.
  HOST_ONLY void SetFrameTime(std::optional<float> seconds) { frameTime_ = seconds; }

  /// The request as the service copied it.
  Ref<UpdateInitInfo> mUpdateInitInfo = New<UpdateInitInfo>();
  std::string funcInfoJson = "{}";
  std::string downloadConfigDicJson;
  std::string jsoncontent;
  Ref<PorvinSpeedCounter> speedCounter = New<PorvinSpeedCounter>();

 private:
  friend class PorvinVersionReceiver;

  std::int32_t Start(PorvinRunKind kind);
  void ResetRun();
  void ReleaseRun();
  void HandleProgress(std::int32_t stage, std::uint64_t totalSize, std::uint64_t nowSize);
  std::int32_t Restart();

  PorvinCallBackInterface* mCallBack = nullptr;
  PorvinDateInterface* mDateMgr = nullptr;
  bool mNeedFirstExtract = false;
  bool mChinese = true;
  UpdateType mCurrentUpdateType = UpdateType::UpdateType_Program;
  Ref<TovikMobile::TovikMobileVersion> mVersionFactroy;
  Ref<TovikMobile::VersionMgr> mVersionMgr;
  bool mWaitMessageBox = false;
  bool mWaitNewVersion = false;
  bool mShouldStop = false;
  bool mReleaseRun = false;
  std::string mNewVersionStr;
  Ref<UpdateVariables> updateVariables;
  Ref<TovikMobile::TovikMobileErrorCodeCheck> mErrorCheck =
      New<TovikMobile::TovikMobileErrorCodeCheck>();
  std::int32_t mCurVersionStage = -1;
  Ref<PorvinVersionReceiver> receiver_ = New<PorvinVersionReceiver>();
  std::optional<float> frameTime_;
};

/// Makes the service for the game, once.
class PorvinFactory : public Object {
 public:
  /// None without both interfaces; the existing service when there is one.
  HOST_ONLY Ref<PorvinMgrInterface> CreatePorvinMgr(PorvinCallBackInterface* callBackImp,
                                                    PorvinDateInterface* dateMgr);
  Ref<PorvinMgrInterface> GetPorvinMgr() const { return mPorvinMgr; }

 private:
  Ref<PorvinMgrImp> mPorvinMgr;
  PorvinCallBackInterface* mCallBackImp = nullptr;
  PorvinDateInterface* mDateMgr = nullptr;
};

}  // namespace Nimbra::Porvin
