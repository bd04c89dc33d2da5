/*
 * Runs update requests against the version-update service and turns its reports into progress,
 * alerts and an end callback for the step that installed them. A request fills an init record and
 * starts the service; OnFrame then drives it while isUpdating is set, and the service answers
 * through the On... methods. An alert leaves the next move to the player, whose answer continues
 * the service, stops it or repeats the request. Where a request finishes, the service is stopped
 * first and the end reported last, so the end callback is free to lead into the next request.
 */
#include "startup/update/kavo_farm_porvin_manager.h"

#include <fmt/core.h>

#include "base/deployment.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/assets/streaming_assets_manager.h"
#include "core/build/build_kind.h"
#include "core/facade/consts.h"
#include "core/facade/farm_application.h"
#include "core/services/farm_debugger.h"
#include "engine/device/device.h"
#include "reflect/registry.h"
#include "sdk/cloud/porvin/porvin_function.h"

using Nimbra::Porvin::NewVersionInfo;
using Nimbra::Porvin::UpdateInitType;
using Nimbra::Porvin::UpdateType;

namespace {

const Deployment::Setting<std::string> kReleaseHost("update.releaseHost");
const Deployment::Setting<std::string> kPreReleaseHost("update.preReleaseHost");

constexpr int kAndroid = 14;
constexpr int kIos = 13;
constexpr std::int32_t kFilelistCheckStage = 31;
// The service's text for a failure of no known kind.
constexpr const char* kStartFailed = "更新失败";

// Gives the log a readable name through reflection. A type that is not registered, or a value
// without an enumerator, falls back to its number, so a value of 9 without a name is logged as
// "9".
std::string UpdateTypeName(UpdateType type) {
  if (const Reflect::Type* reflected = Reflect::Find(typeid(UpdateType))) {
    for (const Reflect::Enumerator& each : reflected->enumerators) {
      if (each.value == static_cast<std::int64_t>(type)) return each.name;
    }
  }
  return std::to_string(static_cast<int>(type));
}

void OpenStorePage() {
  // No close callback, automatic orientation, not full screen, the address encoded, in a browser.
  FarmApplication::One()->WindowOpen(Consts::get_AppStoreUrl(), nullptr, 1, false, true, "", true);
}

}  // namespace

void KavoFarmPorvinManager::OnCreate() {
  isUpdating = false;
  appData = New<KavoFarmPorvinDateInterface>();
  factory = New<Nimbra::Porvin::PorvinFactory>();
  // The service is handed plain pointers to this manager and to appData, so both must stay alive
  // while it can call them; OnDestroy takes them back.
  mgr = factory->CreatePorvinMgr(this, appData.Get());
}

void KavoFarmPorvinManager::OnFrame() {
  // The service may stop or drop this manager from any callback it delivers.
  const Ref<Nimbra::Porvin::PorvinMgrInterface> service = mgr;
  if (isUpdating && service) service->DriveUpdateService();
}

void KavoFarmPorvinManager::OnDestroy() {
  // The service is stopped before its pointers are cleared. Others may still hold a reference to
  // it, and it must not call into a manager that has been destroyed.
  StopUpdateService();
  if (const auto service = mgr.As<Nimbra::Porvin::PorvinMgrImp>()) {
    service->SetCallBack(nullptr);
    service->SetDateMgr(nullptr);
  }
}

void KavoFarmPorvinManager::InitUpdateCallBack(
    const Callback<void(const std::string&, float)>& updateProgressCallBack,
    const UpdateAlertEventHandler& updateAlert, const Action& updateEndCallBack) {
  _updateProgressCallBack = updateProgressCallBack;
  // Cleared before the new handler is added, so that it replaces the previous step's handler.
  // Otherwise handlers would pile up and one alert would be shown several times.
  _updateAlert.Clear();
  _updateAlert.Add(updateAlert);
  _updateEndCallBack = updateEndCallBack;
}

void KavoFarmPorvinManager::RemoveUpdateCallBack() {
  _updateProgressCallBack = nullptr;
  _updateAlert.Clear();
  _updateEndCallBack = nullptr;
}

void KavoFarmPorvinManager::UpdateApp() {
  // The two flags stand for the first extraction and the diff file list. The last argument is this
  // method itself, which the retry alert calls when the service does not start.
  StartRequest(UpdateInitType::UpdateInitType_OnlyProgram, false, false,
               &KavoFarmPorvinManager::UpdateApp);
}

void KavoFarmPorvinManager::FirstExtractApp() {
  // Keeps OnFrame from driving the service while the files are being copied; the request starts
  // only from the copy's success callback. A failed copy and a failed start both offer this whole
  // method again, copy included.
  isUpdating = false;
  const Ref<KavoFarmPorvinManager> self = RefTo(this);
  StreamingAssetsManager::One()->CopyFirstExtractAssets2PersistentDataPath(
      [self] {
        self->StartRequest(UpdateInitType::UpdateInitType_OnlyProgram, true, false,
                           &KavoFarmPorvinManager::FirstExtractApp);
      },
      [self] { self->ShowRetryAlert(kStartFailed, &KavoFarmPorvinManager::FirstExtractApp); });
}

void KavoFarmPorvinManager::UpdateSource() {
  StartRequest(UpdateInitType::UpdateInitType_OnlySource, false, true,
               &KavoFarmPorvinManager::UpdateSource);
}

void KavoFarmPorvinManager::SourceResume() {
  StartRequest(UpdateInitType::UpdateInitType_SourceCheckAndSync, false, false,
               &KavoFarmPorvinManager::SourceResume);
}

void KavoFarmPorvinManager::StartRequest(UpdateInitType type, bool needFirstExtract,
                                         bool createDiffFilelist,
                                         void (KavoFarmPorvinManager::*again)()) {
  // Lowered while the service is being set up, so that no frame drives it half prepared. It is
  // raised again only at the end, after a successful start.
  isUpdating = false;
  if (!mgr) return;
  const Ref<Nimbra::Porvin::UpdateInitInfo> request = New<Nimbra::Porvin::UpdateInitInfo>();
  request->updateInitType = type;
  request->gameUpdateUrl = GetGameUpdateUrl();
  request->updateChannelId = GetUpdateChannelId();
  request->userId = "";
  request->worldId = "";
  request->grayUpdate = false;
  request->connectorType = 2;
  // Set just for the request that needs it; the others keep the init record's own default.
  if (createDiffFilelist) request->mCreateDiffFilelist = true;
  mgr->InitUpdateMgr(request, needFirstExtract, Nimbra::Porvin::StringInitType::Chinese);
  if (mgr->StartUpdateService() == 0) {
    // Nothing would ever call back: the player gets the retry alert instead of a still screen.
    FarmDebugger::LogError("the update request of type " + std::to_string(static_cast<int>(type)) +
                           " did not start");
    // Stopped before the alert goes up, because a retry comes through this method again and
    // initialises the service anew.
    mgr->StopUpdateService();
    ShowRetryAlert(kStartFailed, again);
    return;
  }
  isUpdating = true;
}

// May be called more than once, or with no service at all. The flag falls first, so OnFrame stops
// driving at once, and the local reference keeps the service alive through its own stop.
void KavoFarmPorvinManager::StopUpdateService() {
  isUpdating = false;
  if (const Ref<Nimbra::Porvin::PorvinMgrInterface> service = mgr) service->StopUpdateService();
}

// Unlike StopUpdateService, this only halts the per-frame driving and does not tell the service to
// stop.
void KavoFarmPorvinManager::ResetParam() { isUpdating = false; }

std::string KavoFarmPorvinManager::GetGameUpdateUrl() {
  const Ref<FarmApplication> app = FarmApplication::One();
  // Debug and pre-release builds share one host. A build that passes none of the three checks gets
  // an empty address.
  if (app->CheckDebugApp() || app->CheckPreReleaseApp()) return *kPreReleaseHost;
  if (app->CheckReleaseApp()) return *kReleaseHost;
  return "";
}

std::uint32_t KavoFarmPorvinManager::GetUpdateChannelId() {
  const Ref<FarmApplication> app = FarmApplication::One();
  const int platform = app->GetPlatform();
  // Takes the Android channel first and the iOS one second; another platform gets 0. A release
  // build on iOS, for example, gets 1002391.
  const auto pick = [platform](std::uint32_t android, std::uint32_t ios) -> std::uint32_t {
    if (platform == kAndroid) return android;
    if (platform == kIos) return ios;
    return 0;
  };
  // Tested before CheckDebugApp, so a build that passes both checks gets 1002400 or 1002690 and
  // not the general debug channel. Swapping the two tests would change its channel.
  if (app->CheckDebugApp2()) return pick(1002400, 1002690);
  if (app->CheckDebugApp()) return pick(1002376, 1002389);
  if (app->CheckPreReleaseApp() || app->CheckReleaseApp()) return pick(1002390, 1002391);
  return 0;
}

bool KavoFarmPorvinManager::InstallApk(const std::string& path) {
  // No answer at all counts as a failure, just like a code other than 0.
  const std::optional<std::int32_t> answer = Nimbra::Porvin::PorvinFunction::InstallApk(path);
  if (!answer) return false;
  const std::int32_t code = *answer;
  if (code == 0) {
    FarmDebugger::LogWarning("installapk success");
    return true;
  }
  FarmDebugger::LogWarning("installapk failed: " + std::to_string(code));
  return false;
}

// Steps up one unit per factor of 1024 and keeps two decimals above the byte range: 512 gives
// "512B", 1536 gives "1.50K" and 5242880 gives "5.00M". The unit is chosen before rounding, so
// 1048575 still reads "1024.00K".
std::string KavoFarmPorvinManager::GetFileSize(std::uint64_t size) {
  const auto x = static_cast<float>(size);
  if (x < 1024.0f) return std::to_string(size) + "B";
  if (x < 1048576.0f) return fmt::format("{:.2f}K", x / 1024.0f);
  if (x < 1073741824.0f) return fmt::format("{:.2f}M", x / 1048576.0f);
  if (x < 1099511627776.0f) return fmt::format("{:.2f}G", x / 1073741824.0f);
  return fmt::format("{:.2f}T", x / 1099511627776.0f);
}

// ---- What the service reports ----

void KavoFarmPorvinManager::OnNoticeNewVersionInfo(const Ref<NewVersionInfo>& info) {
  if (!info) return;
  FarmDebugger::LogWarning("OnNoticeNewVersionInfo info.updateType " +
                           UpdateTypeName(info->updateType));
  FarmDebugger::LogWarning("OnNoticeNewVersionInfo info.versionStr " + info->versionStr);
  switch (info->updateType) {
    case UpdateType::UpdateType_SourceCheckAndSync:
      FarmDebugger::Log("资源修复");
      break;
    case UpdateType::UpdateType_Program:
      FarmDebugger::Log("apk更新");
      // Recorded before the test for the newest version, so the latest version is known even when
      // no update follows.
      FarmApplication::One()->set_latestAppVersion(info->versionStr);
      break;
    case UpdateType::UpdateType_Source:
      FarmDebugger::Log("资源更新");
      break;
    default:
      break;
  }
  // Nothing to download: the request ends here without an alert, and the end callback lets the
  // start screen go on.
  if (info->isCurrentNewest) {
    FarmDebugger::Log("当前已是最新版本，不需要更新，更新流程结束");
    StopUpdateService();
    End();
    return;
  }
  if (info->updateType == UpdateType::UpdateType_Source ||
      info->updateType == UpdateType::UpdateType_SourceCheckAndSync) {
    ShowUpdateSourceAlert(info);
  } else if (info->updateType == UpdateType::UpdateType_Program) {
    ShowUpdateAppAlert(info);
  }
}

// The platform decides what confirming does: on iOS it stops the service and opens the store page,
// on Android it lets the service continue with the download. The force flag decides what
// cancelling does: a forced update quits the game, while an optional one is skipped and reported
// as ended, so the start screen goes on with the present version.
void KavoFarmPorvinManager::ShowUpdateAppAlert(const Ref<NewVersionInfo>& info) {
  const Ref<KavoFarmPorvinManager> self = RefTo(this);
  const std::string& v = info->versionStr;
  const std::string size = GetFileSize(info->needDownloadSize);
  const int platform = FarmApplication::One()->GetPlatform();
  const Action goOn = [self] { self->mgr->Continue(); };
  const Action storePage = [self] {
    self->StopUpdateService();
    OpenStorePage();
  };
  const Action quit = [self] {
    self->StopUpdateService();
    FarmApplication::One()->QuitGame();
  };
  const Action skip = [self] {
    self->StopUpdateService();
    self->End();
  };
  if (info->isForce) {
    FarmDebugger::LogWarning(
        "强制更新，则必须更新之后才能进入游戏,"
        "对应客户端当前的版本已经在nimbra控制台上变成了不可用");
    if (platform == kIos) {
      Alert("您的当前版本过低，已无法正常进入游戏，需更新至" + v + ",请跳转至AppStore更新。",
            "更新", storePage, "取消", quit);
    } else if (platform == kAndroid) {
      Alert("您的当前版本过低，已无法正常进入游戏，请更新至" + v + ",需要的下载大小是:" + size,
            "更新", goOn, "取消", quit);
    }
  } else if (platform == kIos) {
    Alert("获取到新版本更新:" + v + ",请跳转至AppStore更新，体验更完整版本", "更新", storePage,
          "取消", skip);
  } else if (platform == kAndroid) {
    const std::string text = "获取到新版本更新:" + v + ",需要的下载大小是:" + size;
    FarmDebugger::LogWarning(text);
    Alert(text, "更新", goOn, "取消", skip);
  }
}

void KavoFarmPorvinManager::ShowUpdateSourceAlert(const Ref<NewVersionInfo>& info) {
  const bool carrier = Engine::Device::InternetReachability() ==
                       Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  // Asks only when the download would use mobile data. With 5242880 bytes on a carrier network the
  // alert names "5.00M"; with 0 bytes there, or on another kind of connection, the service
  // continues without asking.
  if (carrier && info->needDownloadSize != 0) {
    const Ref<KavoFarmPorvinManager> self = RefTo(this);
    Alert(
        "当前处于移动网络，继续下载将消耗流量（" + GetFileSize(info->needDownloadSize) + ")",
        "更新", [self] { self->mgr->Continue(); }, "取消",
        [self] {
          self->StopUpdateService();
          FarmApplication::One()->QuitGame();
        });
    return;
  }
  mgr->Continue();
}

void KavoFarmPorvinManager::OnUpdateProgressInfo(std::int32_t curVersionStage,
                                                 const std::string& msg, std::uint64_t nowSize,
                                                 std::uint64_t totalSize, bool isDownloading) {
  std::string text;
  float fraction = 0;
  // A total of 0 would divide by zero, so the fraction stays 0 and the message is left out.
  // Otherwise 50 of 200 gives 0.25.
  if (totalSize != 0) {
    text = curVersionStage == kFilelistCheckStage ? "正在检查资源完整性" : msg;
    fraction = static_cast<float>(nowSize) / static_cast<float>(totalSize);
  }
  // The speed is appended to whatever text there is: "abc" at a speed of 1536 becomes "abc
  // 1.50K/s".
  if (isDownloading && mgr) text += " " + GetFileSize(mgr->GetCurrentDownSpeed()) + "/s";
  if (_updateProgressCallBack) _updateProgressCallBack(text, fraction);
}

// Confirming continues the service in both cases, since it is waiting for an answer; an error
// differs in its text, which carries the code, and in its button, which offers a retry. Cancelling
// stops the service and quits the game.
void KavoFarmPorvinManager::OnUpdateMessageBoxInfo(const std::string& msg,
                                                   Nimbra::Porvin::MessageBoxType, bool isError,
                                                   std::uint32_t errorCode) {
  const Ref<KavoFarmPorvinManager> self = RefTo(this);
  const Action quit = [self] {
    self->StopUpdateService();
    FarmApplication::One()->QuitGame();
  };
  if (!isError) {
    FarmDebugger::LogWarning("msg " + msg);
    Alert(msg, "更新", [self] { self->mgr->Continue(); }, "取消", quit);
    return;
  }
  const std::string text = fmt::format("{},更新错误:{}，是否重试？", msg, errorCode);
  FarmDebugger::LogWarning("strinfo " + text);
  Alert(text, "重试", [self] { self->mgr->Continue(); }, "取消", quit);
}

// Confirming calls the whole request again rather than Continue, because the service is not
// running and has nothing to continue.
void KavoFarmPorvinManager::ShowRetryAlert(const std::string& text,
                                           void (KavoFarmPorvinManager::*again)()) {
  const Ref<KavoFarmPorvinManager> self = RefTo(this);
  // No service error code stands behind a start that failed.
  const std::string shown = fmt::format("{},更新错误:{}，是否重试？", text, 0);
  FarmDebugger::LogWarning("strinfo " + shown);
  Alert(
      shown, "重试", [self, again] { (self.Get()->*again)(); }, "取消",
      [self] {
        self->StopUpdateService();
        FarmApplication::One()->QuitGame();
      });
}

void KavoFarmPorvinManager::Alert(const std::string& msg, const std::string& confirm,
                                  const Action& onConfirm, const std::string& cancel,
                                  const Action& onCancel) {
  // With no handler installed the alert is dropped together with both its actions, so callbacks
  // have to be in place before a request starts.
  if (_updateAlert) _updateAlert(msg, confirm, onConfirm, cancel, onCancel);
}

void KavoFarmPorvinManager::OnNoticeInstallApk(const std::string& apkPath) {
  FarmDebugger::LogWarning("通知安装apk，更新流程结束");
  // Stops without calling End, so the start screen is not sent on to its next step while the
  // package is being installed. The result of the installation is only logged.
  StopUpdateService();
  InstallApk(apkPath);
}

void KavoFarmPorvinManager::OnNoticeUpdateSuccess() {
  FarmDebugger::LogWarning("OnNoticeUpdateSuccess");
  StopUpdateService();
  End();
}

// The new version is stored before End, because the end callback may lead to a step whose request
// asks for the current resource version.
void KavoFarmPorvinManager::OnNoticeChangeSourceVersion(const std::string& newVersionStr) {
  FarmDebugger::LogWarning("OnNoticeChangeSourceVersion");
  // The service reports this only once the switch to the new files has completed.
  FarmApplication::One()->set_currentAssetsVersion(newVersionStr);
  StopUpdateService();
  End();
}

void KavoFarmPorvinManager::OnNoticeFirstExtractSuccess() {
  FarmDebugger::LogWarning("OnNoticeFirstExtractSuccess");
  const Ref<FarmApplication> app = FarmApplication::One();
  // The resource version goes first: a stop between the two writes runs the extraction again
  // rather than leaving the resource version unset behind a finished extraction.
  app->set_currentAssetsVersion(std::string(Build::AppVersion()) + ".1");
  PersistentAssetsManager::One()->SetAppData("firstExtractVersion", app->get_currentAppVersion());
  StopUpdateService();
  End();
}

void KavoFarmPorvinManager::OnNoticeServerCfgInfo(const std::string& config) {
  FarmDebugger::LogWarning("OnNoticeServerCfgInfo " + config);
}

void KavoFarmPorvinManager::OnActionMsgArrive(const std::string& msg) {
  FarmDebugger::LogWarning("OnActionMsgArrive " + msg);
}

void KavoFarmPorvinManager::End() {
  // Called through a copy, because the step's end handler calls RemoveUpdateCallBack, which clears
  // the member while the callback is still running.
  if (const Action end = _updateEndCallBack) end();
}
