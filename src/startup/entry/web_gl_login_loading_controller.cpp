/*
 * Drives the start screen through two steps in sequence and gives them a place to show progress,
 * messages and alerts. OnCreate registers the screen, binds its parts and starts the configuration
 * step; that step's end callback disposes it and starts the main-scene step, whose own callback
 * destroys the screen's object. The steps call back into ShowMessage, ChangeProgress and
 * ShowErrorMessage through the module registry. Alerts load asynchronously and share one flag,
 * isCommonAlertShowing, with a waiting list for those that cannot be shown yet.
 */
#include "startup/entry/web_gl_login_loading_controller.h"

#include <algorithm>

#include "core/facade/farm_application.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scene.h"
#include "game/ui/prefabs_manager.h"
#include "game/ui/screen_cut_out_manager.h"
#include "game/ui/sound_manager.h"
#include "startup/entry/web_gl_login_config_loading_controller.h"
#include "startup/entry/web_gl_login_main_scene_loading_controller.h"
#include "startup/login/login_common_alert_view_controller.h"

namespace {

// A part missing from the panel throws here, naming its path, so callers use the result without a
// null check.
Ref<Engine::SceneObject> Part(const Engine::SceneObject& screen, const std::string& path) {
  Ref<Engine::SceneObject> found = screen.FindChild(path);
  if (!found) throw MissingObjectError("the start screen has no " + path);
  return found;
}

template <class T>
Ref<T> PartWith(const Engine::SceneObject& screen, const std::string& path) {
  Ref<T> found = Part(screen, path)->GetComponent<T>();
  if (!found) throw MissingObjectError("the start screen's " + path + " lacks its component");
  return found;
}

}  // namespace

void WebGLLoginLoadingController::OnCreate() {
  moduleManager = FarmApplication::One()->get_moduleManager();
  // Registration has to come before StartLoading: the steps find the screen through the registry
  // and silently drop their messages and progress when it is not there.
  moduleManager->setModule(RefTo(this));
  const Ref<SoundManager> sound = SoundManager::One();
  sound->InitAudioSource();
  sound->Play("Sound/Music/login", SoundType::Music);
  // Must run before StartLoading, which writes to the message line and the bar at once;
  // ShowMessage and ChangeProgress use those references unchecked.
  InitUI();
  StartLoading();
}

void WebGLLoginLoadingController::InitUI() {
  InitBG();
  ScreenCutOutManager::One()->CutOutCanvas(Part(*Owner(), "UICanvas")->GetTransform());
  _loadingGroup = Part(*Owner(), "UICanvas/LoadingGroup");
  _ProgressBar = PartWith<Engine::Slider>(*Owner(), "UICanvas/LoadingGroup/ProgressBar");
  _logT = PartWith<Engine::Text>(*Owner(), "UICanvas/LogT");
  Part(*Owner(), "UICanvas/LoginGroup")->SetActive(false);
}

void WebGLLoginLoadingController::InitBG() {
  // The sizes are the screen's only once the UI is laid out.
  Engine::UiScene::Layout();
  const Ref<Engine::UiRect> back = Part(*Owner(), "BG")->GetTransform().As<Engine::UiRect>();
  const Ref<Engine::UiRect> picture = Part(*Owner(), "BG/BG")->GetTransform().As<Engine::UiRect>();
  if (!back || !picture) throw MissingObjectError("the start screen's picture has no rectangle");
  const glm::vec2 area = back->Size();
  const glm::vec2 size = picture->Size();
  // The sizes are divisors below, so a picture without width or height is refused.
  if (size.x <= 0 || size.y <= 0) throw ArgumentError("the start screen's picture has no area");
  // The larger ratio fills both axes and keeps the proportions. For an area of 1920 x 1080 and a
  // picture of 1000 x 1000 the ratios are 1.92 and 1.08, so the picture becomes 1920 x 1920 and
  // its local y becomes -(1920 - 1080) / 2 = -420.
  const float scale = std::max(area.x / size.x, area.y / size.y);
  picture->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, size.x * scale);
  picture->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, size.y * scale);
  picture->SetLocalPosition({0, -(size.y * scale - area.y) / 2, 0});
}

void WebGLLoginLoadingController::StartLoading() {
  const Ref<WebGLLoginLoadingController> self = RefTo(this);
  const Ref<WebGLLoginConfigLoadingController> step = WebGLLoginConfigLoadingController::One();
  // Bound before the step starts, so that the callback is in place whenever the last file arrives.
  // The finished step is disposed before the next one begins.
  step->BindCallback([self] {
    WebGLLoginConfigLoadingController::One()->Dispose();
    if (self) self->LoadMainSceneLoading();
  });
  step->StartLoading();
}

void WebGLLoginLoadingController::LoadMainSceneLoading() {
  const Ref<WebGLLoginLoadingController> self = RefTo(this);
  const Ref<WebGLLoginMainSceneLoadingController> step =
      WebGLLoginMainSceneLoadingController::One();
  step->BindCallback([self] {
    WebGLLoginMainSceneLoadingController::One()->Dispose();
    // Destroys the whole start-screen object, not just this component; nothing of the screen can
    // be used after it.
    if (self) self->Owner()->Destroy();
  });
  step->StartLoading();
}

void WebGLLoginLoadingController::ShowMessage(const std::string& msg) { _logT->text = msg; }

void WebGLLoginLoadingController::ChangeProgress(int currentProgress, int allProgress) {
  // The cast comes before the division: 3 of 11 gives about 0.27, where integer division would
  // give 0 until the very end. The zero case also avoids dividing by zero.
  ChangeProgress(allProgress == 0
                     ? 1.0f
                     : static_cast<float>(currentProgress) / static_cast<float>(allProgress));
}

void WebGLLoginLoadingController::OnDestroy() { waitingAlerts_.Clear(); }

void WebGLLoginLoadingController::ChangeProgress(float progressValue) {
  _ProgressBar->set_value(progressValue);
}

void WebGLLoginLoadingController::ShowCommonAlertView(const std::string& msg,
                                                      const std::string& btnMsg,
                                                      const Action& callBack) {
  const Ref<WebGLLoginLoadingController> self = RefTo(this);
  // The held action calls this method again with the same arguments, so a waiting alert goes
  // through the same check when its turn comes.
  if (waitingAlerts_.Hold(isCommonAlertShowing, callBack, [self, msg, btnMsg, callBack] {
        if (self) self->ShowCommonAlertView(msg, btnMsg, callBack);
      })) {
    return;
  }
  // Set before the template is loaded, not when the panel appears, so a second alert requested
  // during the load is held back too.
  isCommonAlertShowing = true;
  const Ref<Engine::LoadRequest> request =
      Engine::Resources::LoadAsync("WebGLStartGame/Prefab/LoginCommonAlertView");
  request->Completed.Add([self, request, msg, btnMsg, callBack] {
    // An alert for a screen that is gone has nowhere to go.
    if (!self) return;
    const Ref<Engine::Template> prefab = request->GetAsset().As<Engine::Template>();
    if (!prefab) {
      // No panel will appear to clear the flag, so it is cleared here; otherwise every later alert
      // would be held back.
      self->isCommonAlertShowing = false;
      throw FileError("there is no built-in template WebGLStartGame/Prefab/LoginCommonAlertView");
    }
    const Ref<Engine::SceneObject> panel =
        PrefabsManager::One()->NewPanel(prefab, FarmApplication::One()->GameCanvas(), 1);
    const Ref<LoginCommonAlertViewController> alert =
        panel->GetComponent<LoginCommonAlertViewController>();
    if (!alert) throw MissingObjectError("the alert template has no alert controller");
    alert->StartView(msg, btnMsg, [self, callBack] {
      // The flag is cleared first so that the callback may raise an alert of its own at once.
      // Waiting alerts get their turn only after the callback, and self is tested again because
      // the callback may have ended the screen.
      if (self) self->isCommonAlertShowing = false;
      if (callBack) callBack();
      if (self) self->waitingAlerts_.ShowNext();
    });
  });
}

void WebGLLoginLoadingController::ShowErrorMessage(const std::string& msg,
                                                   const std::string& btnMsg,
                                                   const Action& callBack) {
  ShowCommonAlertView(msg, btnMsg, callBack);
  ShowMessage("");
}
