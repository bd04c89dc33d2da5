#include "startup/login/login_loading_controller.h"

#include <algorithm>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/deployment.h"
#include "base/error.h"
#include "base/version.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/facade/farm_application.h"
#include "core/net/http_client.h"
#include "core/net/http_driver.h"
#include "core/services/farm_debugger.h"
#include "core/services/json_data_expand.h"
#include "core/timers/lua_invoke_manager.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/screen_cut_out_manager.h"
#include "game/ui/sound_consts.h"
#include "game/ui/sound_manager.h"
#include "startup/login/login_config_loading_controller.h"
#include "startup/login/login_main_scene_loading_controller.h"
#include "startup/login/login_update_steps.h"
#include "startup/signin/login_controller.h"

namespace {

const Deployment::Setting<std::string> kImageHost("hosts.image");
const Deployment::Setting<std::string> kWebHost("hosts.web");

constexpr const char* kWatchdog = "LoginLoadingController";
constexpr int kWatchdogTicks = 11;
constexpr int kAndroid = 14;
constexpr int kConfigTimeOut = 10;
constexpr int kServerTimeOut = 20;
constexpr int kPictureTimeOut = 1;

constexpr const char* kLoadingConfig = "加载配置文件！";
constexpr const char* kConfigFailed = "配置文件下载失败！";
constexpr const char* kRetry = "重试";
constexpr const char* kBlockedAlert =
    "由于网络阻塞，系统自动重试中，您可以\n1.等待30秒  \n2.切换至移动网络  \n3. 关游戏重进 "
    "\n4.等待下次更新修复";
constexpr const char* kBlockedLine =
    "网络阻塞，自动重试中，您可以：1.等待30秒  2.切换网络  3. 关游戏重进 4.等待下次更新修复";

std::string StartUpConfigUrl() {
  const Ref<FarmApplication> app = FarmApplication::One();
  std::string kind = "Release";
  if (app->CheckDebugApp()) kind = app->CheckDebugApp2() ? "Test2" : "Test";
  return *kImageHost + "/brightacre/motra/Assets/Config/Mobile/" + kind + "/StartUpConfig.json";
}

// A list entry's version text, refused unless it is a version.
std::string VersionText(const Json& entry, const std::string& key) {
  const std::string text = JsonDataExpand::JsonDataTransformString(entry, key);
  Version::Parse(text);
  return text;
}

// The platform's version list; throws `FormatError` when the configuration has none, or when a
// version that the selection reads is no version text, so that a damaged file never moves the
// chain on. The selection reads every entry's "ProgramVersion" and only the "SourceVersion" of the
// first entry of the current application, so an older application's entry may lack the rest.
const Json& VersionList(const Json& data) {
  if (!data.is_object() || !data.contains("MobileVersion") || !data["MobileVersion"].is_object()) {
    throw FormatError("the start-up configuration has no \"MobileVersion\"");
  }
  const std::string platform =
      FarmApplication::One()->GetPlatform() == kAndroid ? "Android" : "iOS";
  const Json& versions = data["MobileVersion"];
  if (!versions.contains(platform) || !versions[platform].is_array()) {
    throw FormatError("the start-up configuration has no version list \"" + platform + "\"");
  }
  const std::string current = FarmApplication::One()->get_currentAppVersion();
  bool currentSeen = false;
  for (const Json& entry : versions[platform]) {
    if (!entry.is_object()) throw FormatError("a version entry is no object");
    if (VersionText(entry, "ProgramVersion") != current || currentSeen) continue;
    currentSeen = true;
    VersionText(entry, "SourceVersion");
  }
  return versions[platform];
}

}  // namespace

void LoginLoadingController::OnCreate() {
  HOTFIX(OnCreate);
  moduleManager = ModuleManager::One();
  moduleManager->setModule(RefTo(this));
  SoundManager::One()->Play(SoundConsts::MUSIC_LOGIN, SoundType::Music);
  InitUI();
  StartLoading();
}

void LoginLoadingController::OnDestroy() {
  HOTFIX(OnDestroy);
  if (moduleManager) moduleManager->RemoveModule("LoginLoadingController");
  // A screen that goes before its configuration came takes its watchdog along, so that the next
  // screen can start its own under the same name.
  if (!isLoad) LuaInvokeManager::One()->RemoveInvoke(kWatchdog);
  waitingAlerts_.Clear();
}

void LoginLoadingController::InitUI() {
  HOTFIX(InitUI);
  InitBG();
  if (const Ref<Engine::SceneObject> canvas = Owner()->FindChild("UICanvas")) {
    ScreenCutOutManager::One()->CutOutCanvas(canvas->GetTransform());
  }
  InitBtn();
  _loadingGroup = Owner()->FindChild("UICanvas/LoadingGroup");
  if (_loadingGroup) {
    if (const Ref<Engine::SceneObject> bar = _loadingGroup->FindChild("ProgressBar")) {
      _ProgressBar = bar->GetComponent<Engine::Slider>();
      // A template cannot point a field at another object: the bar's fill is found by its name.
      const Ref<Engine::SceneObject> fill = bar->FindChild("Fill Area/Fill");
      if (_ProgressBar && !_ProgressBar->fillRect && fill) {
        _ProgressBar->fillRect = fill->GetTransform().As<Engine::UiRect>();
        _ProgressBar->set_value(_ProgressBar->get_value());
      }
    }
  }
  if (const Ref<Engine::SceneObject> line = Owner()->FindChild("UICanvas/LogT")) {
    _logT = line->GetComponent<Engine::Text>();
  }
}

void LoginLoadingController::InitBG() {
  HOTFIX(InitBG);
  const Ref<Engine::SceneObject> frame = Owner()->FindChild("BG");
  const Ref<Engine::SceneObject> picture = Owner()->FindChild("BG/BG");
  if (!frame || !picture) return;
  const auto frameRect = frame->GetTransform().As<Engine::UiRect>();
  const auto pictureRect = picture->GetTransform().As<Engine::UiRect>();
  if (!frameRect || !pictureRect) return;
  const glm::vec2 outer = frameRect->Size();
  const glm::vec2 inner = pictureRect->Size();
  if (inner.x <= 0 || inner.y <= 0) return;
  // Cover the frame; what is cut goes off the bottom, so the sky and the farm's top stay.
  const float scale = std::max(outer.x / inner.x, outer.y / inner.y);
  pictureRect->set_sizeDelta(inner * scale);
  pictureRect->SetLocalPosition(glm::vec3(0.0f, -(inner.y * scale - outer.y) / 2.0f, 0.0f));
}

void LoginLoadingController::InitBtn() {
  HOTFIX(InitBtn);
  const Ref<Engine::SceneObject> ageTips = Owner()->FindChild("UICanvas/BottomLeft/AgeTips");
  if (!ageTips) return;
  FarmApplication::One()->AddBtnListener(
      ageTips->GetTransform(),
      [] {
        FarmApplication::One()->WindowOpen(*kImageHost + "/brightacre/data/ageTips.html", nullptr,
                                           1, false, true, "", false);
      },
      false, nullptr, 1);
}

void LoginLoadingController::ShowUI() {
  HOTFIX(ShowUI);
  if (_loadingGroup) _loadingGroup->SetActive(true);
}

void LoginLoadingController::UnShowUI() {
  HOTFIX(UnShowUI);
  if (_loadingGroup) _loadingGroup->SetActive(false);
}

void LoginLoadingController::StartLoading() {
  HOTFIX(StartLoading);
  ShowUI();
  const Ref<LoginLoadingController> self = RefTo(this);
  LuaInvokeManager::One()->CreateInvoke(
      [self] {
        if (self) self->CheckStartUpConfigLoadOver();
      },
      1, 1, -1, kWatchdog);
  LoadStartUpConfig();
}

void LoginLoadingController::CheckStartUpConfigLoadOver() {
  HOTFIX(CheckStartUpConfigLoadOver);
  timeOut += 1;
  FarmDebugger::Log("timeout ====" + std::to_string(timeOut));
  if (timeOut < kWatchdogTicks) return;
  timeOut = 0;
  LuaInvokeManager::One()->RemoveInvoke(kWatchdog);
  if (isLoad) return;
  ShowCommonAlertView(kBlockedAlert, "确定", nullptr);
  ShowMessage(kBlockedLine);
}

namespace {

// What an arrived configuration text leads to; false, with the retry alert, for a text that is
// no usable configuration, as if the download had failed.
bool TakeStartUpConfig(LoginLoadingController& screen, const std::string& text,
                       const Action& retry) {
  Json data;
  try {
    data = ParseJson(text);
    VersionList(data);
  } catch (const std::exception& failure) {
    FarmDebugger::LogError(std::string("the start-up configuration is unusable: ") +
                           failure.what());
    FarmApplication::One()->UnShowLoading();
    screen.ShowErrorMessage(kConfigFailed, kRetry, retry);
    return false;
  }
  screen.isLoad = true;
  screen.GetLatestVersion(data);
  screen.UpdatePorvin();
  screen.LoadLoginLoadingBG(
      JsonDataExpand::JsonDataTransformString(data, "LoginLoadingPictureUrl"));
  LuaInvokeManager::One()->RemoveInvoke(kWatchdog);
  return true;
}

}  // namespace

void LoginLoadingController::LoadStartUpConfig() {
  HOTFIX(LoadStartUpConfig);
  FarmDebugger::Log("正式请求HttpClient");
  ShowMessage(kLoadingConfig);
  FarmApplication::One()->ShowLoading();
  const Ref<LoginLoadingController> self = RefTo(this);
  const Action retry = [self] {
    if (self) self->LoadStartUpConfig();
  };
  HttpDriver::One()->AssetConfigLoad(
      Json(), StartUpConfigUrl(),
      [self, retry](const Json&, const std::string& text) {
        if (!self) return;
        FarmApplication::One()->UnShowLoading();
        FarmDebugger::Log("LoadStartUpConfig " + text);
        TakeStartUpConfig(*self, text, retry);
      },
      [self, retry] {
        if (!self) return;
        // The overlay would lie over the alert and swallow the press on its retry button.
        FarmApplication::One()->UnShowLoading();
        self->ShowErrorMessage(kConfigFailed, kRetry, retry);
      },
      kConfigTimeOut);
}

void LoginLoadingController::ReqGetVersion() {
  HOTFIX(ReqGetVersion);
  ShowMessage(kLoadingConfig);
  FarmApplication::One()->ShowLoading();
  const Ref<LoginLoadingController> self = RefTo(this);
  const Action retry = [self] {
    if (self) self->ReqGetVersion();
  };
  const std::string url = StartUpConfigUrl();
  const Ref<HttpClient> client = New<HttpClient>(kConfigTimeOut);
  FarmDebugger::Log("client.GetAsync: " + url);
  client->Get(
      url,
      [self, retry](const HttpClient::Response& answer) {
        FarmApplication::One()->UnShowLoading();
        // A failed status and a time-out count as transport errors, with the same retry alert.
        if (!answer.IsSuccessStatus()) {
          FarmDebugger::LogError("Request error: " + answer.FailureMessage());
          self->ShowErrorMessage(kConfigFailed, kRetry, retry);
          return;
        }
        FarmDebugger::Log("Response: " + answer.text);
        TakeStartUpConfig(*self, answer.text, retry);
      },
      RefTo(this));
}

void LoginLoadingController::ReqGetVersionBySever() {
  HOTFIX(ReqGetVersionBySever);
  FarmDebugger::Log("请求服务器");
  const Ref<LoginLoadingController> self = RefTo(this);
  const Action retry = [self] {
    if (self) self->ReqGetVersionBySever();
  };
  FarmApplication::One()->RequestServer(
      *kWebHost + "/cgi-bin/cgi_multipkg?act=getv",
      [self, retry](const Json& answer) {
        if (!self) return;
        try {
          VersionList(answer);
        } catch (const std::exception& failure) {
          FarmDebugger::LogError(std::string("the version answer is unusable: ") + failure.what());
          self->ShowErrorMessage(kConfigFailed, kRetry, retry);
          return;
        }
        self->isLoad = true;
        FarmDebugger::Log("请求服务器成功");
        self->GetLatestVersion(answer);
        self->UpdatePorvin();
        self->LoadLoginLoadingBG(
            JsonDataExpand::JsonDataTransformString(answer, "LoginLoadingPictureUrl"));
        LuaInvokeManager::One()->RemoveInvoke(kWatchdog);
      },
      std::nullopt,
      [self, retry] {
        if (self) self->ShowErrorMessage(kConfigFailed, kRetry, retry);
      },
      kServerTimeOut);
}

void LoginLoadingController::LoadLoginLoadingBG(const std::string& loginLoadingPictureUrl) {
  HOTFIX(LoadLoginLoadingBG, loginLoadingPictureUrl);
  const Ref<LoginLoadingController> self = RefTo(this);
  HttpDriver::One()->GetNetWorkTextureRequest(
      loginLoadingPictureUrl,
      [self](const Ref<Engine::Sprite>& sprite) {
        // A picture that arrives after the start screen has gone does nothing.
        if (!self) return;
        if (const Ref<Engine::SceneObject> picture = self->Owner()->FindChild("BG/BG")) {
          if (const auto image = picture->GetComponent<Engine::Image>()) image->sprite = sprite;
        }
        self->Owner()->SetActive(true);
      },
      [self] {
        if (self) self->Owner()->SetActive(true);
      },
      kPictureTimeOut, true);
}

void LoginLoadingController::GetLatestVersion(const Json& Data) {
  HOTFIX(GetLatestVersion, Data);
  const Json& list = VersionList(Data);
  GetLatestAppVersion(list);
  GetCurrentAppLatestAssetsVersion(list);
}

void LoginLoadingController::GetLatestAppVersion(const Json& targetVersionArr) {
  HOTFIX(GetLatestAppVersion, targetVersionArr);
  const Ref<FarmApplication> app = FarmApplication::One();
  const std::string current = app->get_currentAppVersion();
  app->set_latestAppVersion(current);
  // The last listed newer version wins, not the highest: the list is ordered by the server.
  for (const Json& entry : targetVersionArr) {
    const std::string program = VersionText(entry, "ProgramVersion");
    if (Version::Parse(program) > Version::Parse(current)) app->set_latestAppVersion(program);
  }
}

void LoginLoadingController::GetCurrentAppLatestAssetsVersion(const Json& targetVersionArr) {
  HOTFIX(GetCurrentAppLatestAssetsVersion, targetVersionArr);
  const Ref<FarmApplication> app = FarmApplication::One();
  const std::string current = app->get_currentAppVersion();
  app->set_latestAssetsVersion(app->get_currentAssetsVersion());
  for (const Json& entry : targetVersionArr) {
    // Texts, not versions: "1.2.3" does not belong to the application "1.2.3.0".
    if (JsonDataExpand::JsonDataTransformString(entry, "ProgramVersion") == current) {
      app->set_latestAssetsVersion(VersionText(entry, "SourceVersion"));
      return;
    }
  }
}

// ---- The chain ----

void LoginLoadingController::UpdatePorvin() {
  HOTFIX(UpdatePorvin);
  UpdateApp();
}

void LoginLoadingController::UpdateApp() {
  HOTFIX(UpdateApp);
  if (!FarmApplication::One()->CheckUpdateApp()) {
    FirstExtractApp();
    return;
  }
  const Ref<LoginLoadingController> self = RefTo(this);
  const Ref<LoginUpdateAppLoadingController> step = LoginUpdateAppLoadingController::One();
  step->BindCallback([self] {
    LoginUpdateAppLoadingController::One()->Dispose();
    if (self) self->FirstExtractApp();
  });
  step->StartLoading();
}

void LoginLoadingController::FirstExtractApp() {
  HOTFIX(FirstExtractApp);
  const std::string extracted = PersistentAssetsManager::One()->GetAppData("firstExtractVersion");
  if (extracted == FarmApplication::One()->get_currentAppVersion()) {
    UpdateAssets();
    return;
  }
  const Ref<LoginLoadingController> self = RefTo(this);
  const Ref<LoginFirstExtractAppLoadingController> step =
      LoginFirstExtractAppLoadingController::One();
  step->BindCallback([self] {
    LoginFirstExtractAppLoadingController::One()->Dispose();
    if (self) self->UpdateAssets();
  });
  step->StartLoading();
}

void LoginLoadingController::UpdateAssets() {
  HOTFIX(UpdateAssets);
  if (!FarmApplication::One()->CheckUpdateAssets()) {
    LoadConfig();
    return;
  }
  const Ref<LoginLoadingController> self = RefTo(this);
  const Ref<LoginUpdateAssetsLoadingController> step = LoginUpdateAssetsLoadingController::One();
  step->BindCallback([self] {
    LoginUpdateAssetsLoadingController::One()->Dispose();
    if (self) self->AssetsResume();
  });
  step->StartLoading();
}

void LoginLoadingController::AssetsResume() {
  HOTFIX(AssetsResume);
  const Ref<LoginLoadingController> self = RefTo(this);
  const Ref<LoginAssetsResumeLoadingController> step = LoginAssetsResumeLoadingController::One();
  step->BindCallback([self] {
    LoginAssetsResumeLoadingController::One()->Dispose();
    KavoFarmPorvinManager::One()->Dispose();
    if (self) self->LoadConfig();
  });
  step->StartLoading();
}

void LoginLoadingController::LoadConfig() {
  HOTFIX(LoadConfig);
  const Ref<LoginLoadingController> self = RefTo(this);
  const Ref<LoginConfigLoadingController> step = LoginConfigLoadingController::One();
  step->BindCallback([self] {
    LoginConfigLoadingController::One()->Dispose();
    if (self) self->CheckLogin();
  });
  step->StartLoading();
}

void LoginLoadingController::CheckLogin() {
  HOTFIX(CheckLogin);
  ShowMessage("校验登录...");
  const Ref<LoginController> signIn = Owner()->GetComponent<LoginController>();
  if (!signIn) throw MissingObjectError(Owner()->Name() + " has no sign-in component");
  const Ref<LoginLoadingController> self = RefTo(this);
  signIn->BindCallback(
      [self] {
        if (self) self->CheckLoginSuccess();
      },
      [self] {
        if (self) self->CheckLoginError();
      });
  signIn->CheckLogin();
}

void LoginLoadingController::CheckLoginSuccess() {
  HOTFIX(CheckLoginSuccess);
  ShowUI();
  LoadingRequestAndMainScene();
}

void LoginLoadingController::CheckLoginError() {
  HOTFIX(CheckLoginError);
  ShowMessage("");
  UnShowUI();
}

void LoginLoadingController::LoadingRequestAndMainScene() {
  HOTFIX(LoadingRequestAndMainScene);
  const Ref<LoginLoadingController> self = RefTo(this);
  const Ref<LoginMainSceneLoadingController> step = LoginMainSceneLoadingController::One();
  step->BindCallback([self] {
    LoginMainSceneLoadingController::One()->Dispose();
    if (self) self->Owner()->Destroy();
  });
  step->StartLoading();
}
