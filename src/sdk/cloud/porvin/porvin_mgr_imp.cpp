/*
 * Carries an update run from its request to its result. PorvinMgrImp builds the JSON document,
 * creates the native manager with it and polls that manager from DriveUpdateService. The receiver
 * stores version, success, install and error reports as flags in updateVariables, which are acted
 * on after the poll returns, while progress and action messages go to the game at once. Each run
 * gets a fresh updateVariables record, so comparing records shows whether a callback began another
 * run. InitUpdateMgr and both game interfaces must be set before StartUpdateService.
 */
#include "sdk/cloud/porvin/porvin_mgr_imp.h"

#include <fmt/core.h>

#include "base/strings.h"
#include "engine/time.h"
#include "sdk/cloud/porvin/porvin_texts.h"

namespace Nimbra::Porvin {
namespace {

// Formats progress as done/total, with the total choosing the unit for both numbers. The switch to
// MB comes at exactly 1048576 bytes: 524288 of 1572864 reads "[0.50MB/1.50MB]", while 512 of 2048
// reads "[0.50KB/2.00KB]". An unknown total reads "[-/-]".
std::string SizeText(std::uint64_t totalSize, std::uint64_t nowSize) {
  if (totalSize == 0) return "[-/-]";
  if (totalSize > 0xFFFFF) {
    return fmt::format("[{:.2f}MB/{:.2f}MB]", static_cast<float>(nowSize) / 1048576.0f,
                       static_cast<float>(totalSize) / 1048576.0f);
  }
  return fmt::format("[{:.2f}KB/{:.2f}KB]", static_cast<float>(nowSize) / 1024.0f,
                     static_cast<float>(totalSize) / 1024.0f);
}

}  // namespace

// ---- The native manager's callbacks ----

Ref<PorvinMgrImp> PorvinVersionReceiver::Owner() const {
  // The reference returned keeps the service alive for the length of the callback. A service that
  // is stopping counts as gone, so reports raised during its last poll are dropped.
  const Ref<PorvinMgrImp> owner = Ref<PorvinMgrImp>::Lock(owner_);
  return owner && !owner->mShouldStop ? owner : nullptr;
}

// Fills the run's version record and raises a flag; the game hears of it from DriveUpdateService
// once the poll is over. It answers true even when there is no run to write to.
bool PorvinVersionReceiver::OnGetNewVersionInfo(const Ref<TovikMobile::VERSIONINFO>& info,
                                                const std::string& fileInfo) {
  const Ref<PorvinMgrImp> owner = Owner();
  if (!owner || !owner->updateVariables || !info) return true;
  const Ref<NewVersionInfo>& record = owner->updateVariables->newVerInfo;
  record->isForce = info->isForcedUpdating;
  record->needDownloadSize = info->needDownloadSize;
  record->updateType = owner->mCurrentUpdateType;
  record->versionStr =
      fmt::format("{}.{}.{}.{}", info->MajorVersion_Number, info->MinorVersion_Number,
                  info->Revision_Number, info->DataVersion);
  // mNewVersionStr changes only when an update is needed. It is the text DriveUpdateService passes
  // to OnNoticeChangeSourceVersion when a source run succeeds.
  if (info->isNeedUpdating) {
    record->isCurrentNewest = false;
    owner->mNewVersionStr = record->versionStr;
  } else {
    record->isCurrentNewest = true;
  }
  record->isAuditVersion = info->isAuditVersion;
  record->isGrayVersion = info->isGrayVersion;
  record->isNormalVersion = info->isNormalVersion;
  record->canGrayUpdate = info->canGrayUpdate;
  record->fileInfoStr = fileInfo;
  owner->updateVariables->bGetVersion = true;
  return true;
}

void PorvinVersionReceiver::OnProgress(TovikMobile::VERSIONSTAGE stage, std::uint64_t totalSize,
                                       std::uint64_t nowSize) {
  const Ref<PorvinMgrImp> owner = Owner();
  if (!owner) return;
  const auto number = static_cast<std::int32_t>(stage);
  // The stage and the speed counter are brought up to date first, so a game that asks for the
  // speed inside the callback gets the figure for this stage.
  owner->HandleProgress(number, totalSize, nowSize);
  std::string text = PorvinInfoString::ForStage(
      owner->mChinese, number, owner->mCurrentUpdateType == UpdateType::UpdateType_Source);
  const bool downloading = PorvinInfoString::IsDownloadStage(number);
  // Sizes are added in download stages alone, and only when the total is known and not below the
  // current size; otherwise the stage text stands by itself.
  if (downloading && totalSize > 0 && totalSize >= nowSize) {
    text += " " + SizeText(totalSize, nowSize);
  }
  if (owner->mCallBack) {
    owner->mCallBack->OnUpdateProgressInfo(number, text, nowSize, totalSize, downloading);
  }
}

void PorvinVersionReceiver::OnProgressDetail(TovikMobile::VERSIONSTAGE stage,
                                             std::uint32_t file_info, std::uint64_t totalSize,
                                             std::uint64_t nowSize) {
  const Ref<PorvinMgrImp> owner = Owner();
  if (!owner) return;
  const auto number = static_cast<std::int32_t>(stage);
  owner->HandleProgress(number, totalSize, nowSize);
  if (owner->mCallBack) {
    owner->mCallBack->OnUpdateProgressInfo(number, std::to_string(file_info), nowSize, totalSize,
                                           PorvinInfoString::IsDownloadStage(number));
  }
}

// Only the code is noted here. DriveUpdateService releases the manager after MgrPoll has returned,
// so the manager is not torn down inside its own callback. Code 0 means no error and goes
// unnoticed.
void PorvinVersionReceiver::OnError(TovikMobile::VERSIONSTAGE, std::uint32_t errorCode) {
  const Ref<PorvinMgrImp> owner = Owner();
  if (owner && owner->updateVariables) owner->updateVariables->uErr = errorCode;
}

void PorvinVersionReceiver::OnSuccess() {
  const Ref<PorvinMgrImp> owner = Owner();
  if (owner && owner->updateVariables) owner->updateVariables->bSuccess = true;
}

void PorvinVersionReceiver::SaveConfig(std::uint32_t, const std::string&) {}

// Stores the path for DriveUpdateService to hand on, and answers true whether or not a run was
// there to take it.
bool PorvinVersionReceiver::OnNoticeInstallApk(const std::string& path) {
  const Ref<PorvinMgrImp> owner = Owner();
  if (owner && owner->updateVariables) {
    owner->updateVariables->ApkPath = path;
    owner->updateVariables->bNoticeInstall = true;
  }
  return true;
}

bool PorvinVersionReceiver::OnNoticeSourceExtract() { return true; }

bool PorvinVersionReceiver::OnActionMsg(const std::string& msg) {
  const Ref<PorvinMgrImp> owner = Owner();
  if (!owner) return true;
  PorvinCallBackInterface* const game = owner->mCallBack;
  // The first-extract notice holds neither word, so it does not matter which is asked first.
  if (Strings::Contains(msg, "on_get_version_download_size") ||
      Strings::Contains(msg, "predownload")) {
    if (game) game->OnActionMsgArrive(msg);
  } else if (msg == "{\"first_extract\":\"success\"}") {
    // The extraction is done, so later documents leave out the first_extract section and Start
    // refuses the kinds that only extract. The match is on the exact text; the same notice spaced
    // differently would go to OnNoticeServerCfgInfo instead.
    owner->mNeedFirstExtract = false;
    if (game) game->OnNoticeFirstExtractSuccess();
  } else if (Strings::Contains(msg, "on_get_new_version")) {
    // Not forwarded on its own: the text travels in the version record, whose copy goes out with
    // OnNoticeNewVersionInfo.
    if (owner->updateVariables) owner->updateVariables->newVerInfo->userDefineStr = msg;
  } else if (game) {
    // Messages that match none of the cases above reach the game as server configuration.
    game->OnNoticeServerCfgInfo(msg);
  }
  return true;
}

void PorvinVersionReceiver::OnPorvinIOSBGDownloadDone() {}

// ---- The service ----

PorvinMgrImp::PorvinMgrImp() { receiver_->owner_ = this; }

// The receiver loses its owner before the native side is released, so a callback raised during the
// release finds nobody to call.
PorvinMgrImp::~PorvinMgrImp() {
  receiver_->owner_ = nullptr;
  ReleaseRun();
}

// Follows the current stage and feeds the speed counter. OnProgress and OnProgressDetail both call
// it before they tell the game.
void PorvinMgrImp::HandleProgress(std::int32_t stage, std::uint64_t totalSize,
                                  std::uint64_t nowSize) {
  const bool newStage = stage != mCurVersionStage;
  // A stage change stops the counter even if the report is dropped on the next line.
  if (newStage) speedCounter->StopSpeedCounter();
  // A report with no total, or a total below the current size, is not used. The stage is not
  // recorded either, so the next usable report still counts as the start of a new stage.
  if (totalSize == 0 || totalSize < nowSize) return;
  if (PorvinInfoString::IsDownloadStage(stage)) {
    if (newStage) {
      mCurVersionStage = stage;
      speedCounter->StartSpeedCounter();
      // A new stage counts its bytes from nothing: its first second must not measure the drop.
      speedCounter->lastCurrentSize = static_cast<std::uint32_t>(nowSize);
    }
    speedCounter->currentSize = static_cast<std::uint32_t>(nowSize);
  } else if (newStage) {
    mCurVersionStage = stage;
  }
}

// Copies the request field by field, so changes the caller makes to its own object later do not
// reach a run. A new field in UpdateInitInfo has to be copied here too, or runs will see its
// default. A null request leaves the defaults in place.
std::int32_t PorvinMgrImp::InitUpdateMgr(const Ref<UpdateInitInfo>& updateInfo,
                                         bool needFirstExtract, StringInitType strType) {
  mChinese = strType == StringInitType::Chinese;
  const Ref<UpdateInitInfo> copy = New<UpdateInitInfo>();
  if (updateInfo) {
    const UpdateInitInfo& from = *updateInfo;
    copy->updateInitType = from.updateInitType;
    copy->gameUpdateUrl = from.gameUpdateUrl;
    copy->versionUrl = from.versionUrl;
    copy->updateChannelId = from.updateChannelId;
    copy->userId = from.userId;
    copy->worldId = from.worldId;
    copy->grayUpdate = from.grayUpdate;
    copy->getChannelConfig = from.getChannelConfig;
    copy->getRegionid = from.getRegionid;
    copy->bFirst_source_in_apk = from.bFirst_source_in_apk;
    copy->bObb_type = from.bObb_type;
    copy->mNeedExtractList = from.mNeedExtractList;
    copy->m_append_source_action = from.m_append_source_action;
    copy->mCreateDiffFilelist = from.mCreateDiffFilelist;
    copy->mEnableIOSBgDownload = from.mEnableIOSBgDownload;
    copy->mEnableApkDiffUpdate = from.mEnableApkDiffUpdate;
    copy->sdCardPath = from.sdCardPath;
    copy->enableCDNGetVersion = from.enableCDNGetVersion;
    copy->cdnVersionUrl = from.cdnVersionUrl;
    copy->versionGetMode = from.versionGetMode;
    copy->mergeFilelistType = from.mergeFilelistType;
    // Values are written into the record that the fresh copy already carries, instead of sharing
    // the caller's record.
    if (from.zhvUpdateInfo) {
      copy->zhvUpdateInfo->usePorvinZhv = from.zhvUpdateInfo->usePorvinZhv;
      copy->zhvUpdateInfo->zhvUpdateMode = from.zhvUpdateInfo->zhvUpdateMode;
      copy->zhvUpdateInfo->subpatchInfo = from.zhvUpdateInfo->subpatchInfo;
    }
    copy->enableSNI = from.enableSNI;
    copy->bNoticeExtract = from.bNoticeExtract;
    copy->funDic = from.funDic;
    copy->downloadConfigDic = from.downloadConfigDic;
    copy->porvinType = from.porvinType;
    copy->maxDLTask = from.maxDLTask;
    copy->maxDLPerTask = from.maxDLPerTask;
    copy->minDLGapSize = from.minDLGapSize;
    copy->connectorType = from.connectorType;
  }
  mUpdateInitInfo = copy;
  mNeedFirstExtract = needFirstExtract;
  // The map is escaped once here, so {"a":"b"} is held as {\"a\":\"b\"}, and PorvinConfig::Build
  // undoes that before writing it. This text is made for the custom download type alone.
  if (!copy->funDic.empty() && copy->porvinType == PorvinImpType::CustomizePorvin_Vantrel) {
    funcInfoJson = PorvinConfig::EscapedObject(copy->funDic);
  }
  if (!copy->downloadConfigDic.empty()) {
    downloadConfigDicJson = PorvinConfig::EscapedObject(copy->downloadConfigDic);
  }
  return 1;
}

// Clears away the previous run and prepares the state for the next one. The manager reference goes
// before the factory that made it.
void PorvinMgrImp::ResetRun() {
  mVersionMgr = nullptr;
  // Emptying the member before the call means that code re-entering the service during the
  // deletion finds no factory and cannot delete it twice.
  if (const auto factory = std::exchange(mVersionFactroy, nullptr)) factory->DeleteVersionMgr();
  // The new record is also the mark of a new run: DriveUpdateService returns early when the record
  // it holds is no longer this one.
  updateVariables = New<UpdateVariables>();
  mReleaseRun = false;
  // A wait that a stop left behind (an error's message box has no manager to stop) would hold
  // the new run still forever.
  mWaitNewVersion = false;
  mWaitMessageBox = false;
}

// Drops the native side but leaves updateVariables and the wait flags alone, so DriveUpdateService
// can release the manager and still finish handling the same run.
void PorvinMgrImp::ReleaseRun() {
  mVersionMgr = nullptr;
  if (const auto factory = std::exchange(mVersionFactroy, nullptr)) factory->DeleteVersionMgr();
}

// Returns 1 once the native manager exists and has accepted the check, and 0 for a refusal. The
// quick-update test comes before ResetRun, so that refusal leaves the current run untouched; the
// refusals after it come when the old run is already gone.
std::int32_t PorvinMgrImp::Start(PorvinRunKind kind) {
  if (kind == PorvinRunKind::QuickSource && !dynamic_cast<ZhvPorvinDateInterface*>(mDateMgr)) {
    return 0;
  }
  ResetRun();
  const UpdateInitInfo& request = *mUpdateInitInfo;
  const bool firstExtract = kind == PorvinRunKind::FirstExtractAll ||
                            kind == PorvinRunKind::FirstExtractPart ||
                            kind == PorvinRunKind::FirstExtractFix;
  if (firstExtract && !mNeedFirstExtract) return 0;
  // The test is whether a list was given, not what it holds: an empty string passes and becomes a
  // list with one empty piece.
  if ((kind == PorvinRunKind::PartCheckAndSync || kind == PorvinRunKind::FirstExtractPart) &&
      !request.mNeedExtractList) {
    return 0;
  }
  if ((kind == PorvinRunKind::Program || kind == PorvinRunKind::Source) && !request.cdnVersionUrl) {
    return 0;
  }
  mVersionFactroy = New<TovikMobile::TovikMobileVersion>();
  jsoncontent = PorvinConfig::Build(
      kind, {request, *mDateMgr, mNeedFirstExtract, funcInfoJson, downloadConfigDicJson});
  mVersionMgr = mVersionFactroy->CreateVersionMgr(receiver_, jsoncontent);
  if (!mVersionMgr || !mVersionMgr->MgrCheckAppUpdate()) return 0;
  // The type is recorded after the manager has accepted the run, so a refused start does not
  // change which kind Restart will pick.
  switch (kind) {
    case PorvinRunKind::Program:
      mCurrentUpdateType = UpdateType::UpdateType_Program;
      break;
    case PorvinRunKind::Source:
    case PorvinRunKind::QuickSource:
      mCurrentUpdateType = UpdateType::UpdateType_Source;
      break;
    case PorvinRunKind::CheckAndSync:
      mCurrentUpdateType = UpdateType::UpdateType_SourceCheckAndSync;
      break;
    case PorvinRunKind::FullCheckAndSync:
      mCurrentUpdateType = UpdateType::UpdateType_SourceCheckAndSync_Optimize_Full;
      break;
    case PorvinRunKind::PartCheckAndSync:
      mCurrentUpdateType = UpdateType::UpdateType_SourceCheckAndSync_Optimize_Part;
      break;
    case PorvinRunKind::FirstExtractAll:
      mCurrentUpdateType = UpdateType::UpdateType_Only_FirstExtract_All;
      break;
    case PorvinRunKind::FirstExtractPart:
      mCurrentUpdateType = UpdateType::UpdateType_Only_FirstExtract_Part;
      break;
    case PorvinRunKind::FirstExtractFix:
      mCurrentUpdateType = UpdateType::UpdateType_Only_FirstExtract_Fix;
      break;
    // StartUpdateService does not lead here; GetSubpatchNewVersion sets up its query itself and
    // leaves the update type alone.
    case PorvinRunKind::SubpatchQuery:
      break;
  }
  return 1;
}

std::int32_t PorvinMgrImp::StartUpdateService() {
  // Cleared first, because the receiver ignores native callbacks for as long as this flag is set.
  mShouldStop = false;
  if (!mCallBack || !mDateMgr) return 0;
  // Types 1 and 10 both begin with the program; DriveUpdateService later decides by
  // UpdateInitType_Normal whether a source run follows. Types 4 and 6 both run the full check, and
  // PorvinConfig::Build tells them apart by the request's type.
  switch (static_cast<int>(mUpdateInitInfo->updateInitType)) {
    case 1:
    case 10:
      return Start(PorvinRunKind::Program);
    case 2:
      return Start(mUpdateInitInfo->zhvUpdateInfo && mUpdateInitInfo->zhvUpdateInfo->usePorvinZhv
                       ? PorvinRunKind::QuickSource
                       : PorvinRunKind::Source);
    case 3:
      return Start(PorvinRunKind::CheckAndSync);
    case 4:
    case 6:
      return Start(PorvinRunKind::FullCheckAndSync);
    case 5:
      return Start(PorvinRunKind::PartCheckAndSync);
    case 7:
      return Start(PorvinRunKind::FirstExtractAll);
    case 8:
      return Start(PorvinRunKind::FirstExtractPart);
    case 9:
      return Start(PorvinRunKind::FirstExtractFix);
    default:
      return 0;
  }
}

// Goes by the type of the last accepted run, not by the request. If a normal update fails in its
// source half, the retry therefore starts at the source and does not repeat the program check.
std::int32_t PorvinMgrImp::Restart() {
  switch (mCurrentUpdateType) {
    case UpdateType::UpdateType_Source:
      return Start(mUpdateInitInfo->zhvUpdateInfo && mUpdateInitInfo->zhvUpdateInfo->usePorvinZhv
                       ? PorvinRunKind::QuickSource
                       : PorvinRunKind::Source);
    case UpdateType::UpdateType_Program:
      return Start(PorvinRunKind::Program);
    case UpdateType::UpdateType_SourceCheckAndSync:
      return Start(PorvinRunKind::CheckAndSync);
    case UpdateType::UpdateType_SourceCheckAndSync_Optimize_Full:
      return Start(PorvinRunKind::FullCheckAndSync);
    case UpdateType::UpdateType_SourceCheckAndSync_Optimize_Part:
      return Start(PorvinRunKind::PartCheckAndSync);
    case UpdateType::UpdateType_Only_FirstExtract_All:
      return Start(PorvinRunKind::FirstExtractAll);
    case UpdateType::UpdateType_Only_FirstExtract_Part:
      return Start(PorvinRunKind::FirstExtractPart);
    case UpdateType::UpdateType_Only_FirstExtract_Fix:
      return Start(PorvinRunKind::FirstExtractFix);
    default:
      return 0;
  }
}

std::int32_t PorvinMgrImp::Continue() {
  // Holds the service alive in case a callback reached from here drops the last other reference to
  // it.
  const Ref<PorvinMgrImp> self = RefTo(this);
  // A version notice is answered through the manager that is waiting. After an error the manager
  // has already been released, so the other branch starts a new run instead.
  if (mWaitNewVersion && mVersionMgr) {
    mWaitNewVersion = false;
    const Ref<TovikMobile::VersionMgr> manager = mVersionMgr;
    manager->MgrSetNextStage(true);
  } else if (mWaitMessageBox) {
    mWaitMessageBox = false;
    mShouldStop = false;
    Restart();
  }
  return 1;
}

// Cancels the run and lets go of the manager. Without a manager, just the speed counter is
// stopped.
std::int32_t PorvinMgrImp::StopUpdateService() {
  const Ref<PorvinMgrImp> self = RefTo(this);
  if (const Ref<TovikMobile::VersionMgr> manager = mVersionMgr) {
    // Set before the cancel, so whatever the manager reports during the cancel or the last poll
    // below does not reach the game.
    mShouldStop = true;
    manager->MgrCancelUpdate();
    if (mWaitNewVersion) {
      mWaitNewVersion = false;
      // A manager held at the version notice is told not to go on; Continue would have answered
      // true.
      manager->MgrSetNextStage(false);
    }
    mWaitMessageBox = false;
    manager->MgrPoll();
    mVersionMgr = nullptr;
    if (mVersionFactroy) mVersionFactroy->DeleteVersionMgr();
  }
  speedCounter->StopSpeedCounter();
  return 1;
}

void PorvinMgrImp::DriveUpdateService() {
  // The game may stop or drop the service from any callback below.
  const Ref<PorvinMgrImp> self = RefTo(this);
  // The counter advances even while the service waits for an answer, since the early return comes
  // after it. A set frameTime_ takes the place of the engine's frame time.
  speedCounter->Tick(frameTime_.value_or(Engine::Time::DeltaTime()));
  // Holding the record keeps it alive if a callback replaces it, and gives the comparisons below
  // something to compare with.
  const Ref<UpdateVariables> run = updateVariables;
  if (!run || mWaitNewVersion || mWaitMessageBox) return;
  if (const Ref<TovikMobile::VersionMgr> manager = mVersionMgr; manager && run->uErr == 0) {
    manager->MgrPoll();
    // A progress or action callback inside the poll may have stopped the service or begun another
    // run, and these flags would then belong to a run that is over.
    if (run != updateVariables || mShouldStop) return;
    if (run->bGetVersion) {
      run->bGetVersion = false;
      // The wait is set before the game is told, so the game may call Continue from inside the
      // notice. Setting it afterwards would undo that answer and leave the service waiting.
      mWaitNewVersion = true;
      if (mCallBack) mCallBack->OnNoticeNewVersionInfo(run->newVerInfo->Clone());
      if (run != updateVariables) return;
    }
    if (run->bSuccess) {
      run->bSuccess = false;
      if (mCurrentUpdateType == UpdateType::UpdateType_Source && mCallBack) {
        mCallBack->OnNoticeChangeSourceVersion(mNewVersionStr);
        if (run != updateVariables) return;
      }
      // A normal update has two halves: when the program run succeeds, a source run starts in its
      // place and the game gets no success notice yet. The return is needed because Start has
      // replaced the run's record.
      if (mCurrentUpdateType == UpdateType::UpdateType_Program &&
          mUpdateInitInfo->updateInitType == UpdateInitType::UpdateInitType_Normal) {
        Start(PorvinRunKind::Source);
        return;
      }
      // Set before the notice; the release itself happens at the end of this same drive. If the
      // game starts another run from the notice, ResetRun clears the flag, so the new manager is
      // not released by mistake.
      mReleaseRun = true;
      if (mCallBack) mCallBack->OnNoticeUpdateSuccess();
      if (run != updateVariables) return;
    }
    if (run->bNoticeInstall) {
      run->bNoticeInstall = false;
      if (mCallBack) mCallBack->OnNoticeInstallApk(run->ApkPath);
      if (run != updateVariables) return;
    }
  }
  // Stands outside the polling block, so an error raised by this drive's poll is handled at once.
  if (run->uErr != 0) {
    // Zeroing the code while taking it makes sure the error is reported once.
    const std::uint32_t code = std::exchange(run->uErr, 0);
    ReleaseRun();
    // As with the version notice, the wait is in place before the callback, so a Continue made
    // from inside it finds the message box waiting and restarts the run.
    mWaitMessageBox = true;
    const Ref<TovikMobile::ErrorCodeInfo> info = mErrorCheck->CheckTovikErrorCode(code);
    if (mCallBack) {
      mCallBack->OnUpdateMessageBoxInfo(PorvinErrorString::ForNotice(mChinese, info->m_nErrorType),
                                        MessageBoxType::MessageBoxType_Retry, true, code);
    }
    if (run != updateVariables) return;
  }
  if (mReleaseRun) {
    mReleaseRun = false;
    ReleaseRun();
  }
}

// Applies to the manager of the current run. Without one the settings are dropped, not saved for a
// later run.
void PorvinMgrImp::SetIOSBGDownloadAttribute(bool bEnableCellularAccess, bool bEnableResumeData,
                                             std::uint32_t nSessionTimeout, std::uint32_t nRetry) {
  if (mVersionMgr) {
    mVersionMgr->MgrSetIOSBGDownloadAttribute(bEnableCellularAccess, bEnableResumeData,
                                              nSessionTimeout, nRetry);
  }
}

void PorvinMgrImp::DynamicAdjustPorvinSystemParameter(SystemParameterKey key,
                                                      const std::string& value) {
  if (!mVersionMgr) return;
  // The length passed on counts bytes, not characters: "64" goes out with length 2.
  const Bytes bytes = ToBytes(value);
  mVersionMgr->MgrDynamicAdjustPorvinSystemParameter(
      static_cast<std::int32_t>(key), static_cast<std::int32_t>(bytes.size()), bytes);
}

// Asks for one subpatch through a manager made just for the query. ResetRun comes first, so an
// update in progress is ended even when the answer is false because the data object lacks the
// quick-update interface.
bool PorvinMgrImp::GetSubpatchNewVersion(std::uint32_t subid, const std::string& version,
                                         std::uint64_t& filesize) {
  ResetRun();
  if (!dynamic_cast<ZhvPorvinDateInterface*>(mDateMgr)) return false;
  mVersionFactroy = New<TovikMobile::TovikMobileVersion>();
  jsoncontent = PorvinConfig::Build(
      PorvinRunKind::SubpatchQuery,
      {*mUpdateInitInfo, *mDateMgr, mNeedFirstExtract, funcInfoJson, downloadConfigDicJson});
  mVersionMgr = mVersionFactroy->CreateVersionMgr(receiver_, jsoncontent);
  return mVersionMgr && mVersionMgr->MgrGetSubpatchNewVesion(subid, version, filesize);
}

bool PorvinMgrImp::GetProgressDetail(std::uint32_t& curStage, std::uint32_t& file_info,
                                     std::uint64_t& totalSize, std::uint64_t& nowSize) {
  // Without a manager the answer is false and the four outputs keep the values the caller gave
  // them.
  return mVersionMgr && mVersionMgr->MgrGetProgressDetail(curStage, file_info, totalSize, nowSize);
}

// Gives the game its own record, which later native callbacks do not change. A field added to
// NewVersionInfo must be copied here as well, or the game will see its default.
Ref<NewVersionInfo> NewVersionInfo::Clone() const {
  const Ref<NewVersionInfo> copy = New<NewVersionInfo>();
  copy->versionStr = versionStr;
  copy->needDownloadSize = needDownloadSize;
  copy->isForce = isForce;
  copy->updateType = updateType;
  copy->userDefineStr = userDefineStr;
  copy->isCurrentNewest = isCurrentNewest;
  copy->isAuditVersion = isAuditVersion;
  copy->isGrayVersion = isGrayVersion;
  copy->isNormalVersion = isNormalVersion;
  copy->canGrayUpdate = canGrayUpdate;
  copy->fileInfoStr = fileInfoStr;
  return copy;
}

Ref<PorvinMgrInterface> PorvinFactory::CreatePorvinMgr(PorvinCallBackInterface* callBackImp,
                                                       PorvinDateInterface* dateMgr) {
  if (!callBackImp || !dateMgr) return nullptr;
  // The factory keeps one manager: a second call returns the first one and ignores the interfaces
  // passed with it. Null arguments give null even when a manager exists.
  if (mPorvinMgr) return mPorvinMgr;
  mPorvinMgr = New<PorvinMgrImp>();
  mCallBackImp = callBackImp;
  mDateMgr = dateMgr;
  mPorvinMgr->SetCallBack(callBackImp);
  mPorvinMgr->SetDateMgr(dateMgr);
  return mPorvinMgr;
}

}  // namespace Nimbra::Porvin
