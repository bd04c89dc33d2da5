// The start screen's message line, progress bar and alerts, which every step reports through.
#include "core/assets/resources_manager.h"
#include "core/facade/farm_application.h"
#include "engine/assets/template.h"
#include "game/ui/prefabs_manager.h"
#include "startup/login/login_common_alert_view_controller.h"
#include "startup/login/login_loading_controller.h"
#include "startup/login/login_update_alert_view_controller.h"
#include "startup/login/start_screen_support.h"

namespace {

constexpr const char* kCommonAlert = "StartGame/Prefab/LoginCommonAlertView";
constexpr const char* kUpdateAlert = "StartGame/Prefab/LoginUpdateAlertView";

// The alert's panel, made on the game canvas as its last child; its creation step binds the
// buttons.
template <class Controller>
Ref<Controller> NewAlert(const Ref<Engine::Template>& prefab) {
  if (!prefab) throw MissingObjectError("the alert's template is missing");
  const Ref<Engine::SceneObject> panel =
      PrefabsManager::One()->NewPanel(prefab, FarmApplication::One()->GameCanvas(), 1);
  const Ref<Controller> controller = panel->GetComponent<Controller>();
  if (!controller) throw MissingObjectError(panel->Name() + " has no alert controller");
  return controller;
}

}  // namespace

void LoginLoadingController::ShowMessage(const std::string& msg) {
  HOTFIX(ShowMessage, msg);
  if (_logT) _logT->text = msg;
}

void LoginLoadingController::ChangeProgress(float progressValue) {
  HOTFIX(ChangeProgress, progressValue);
  if (_ProgressBar) _ProgressBar->set_value(progressValue);
}

void LoginLoadingController::ChangeProgress(int currentProgress, int allProgress) {
  HOTFIX(ChangeProgress, currentProgress, allProgress);
  ChangeProgress(allProgress == 0
                     ? 1.0f
                     : static_cast<float>(currentProgress) / static_cast<float>(allProgress));
}

void LoginLoadingController::ShowCommonAlertView(const std::string& msg, const std::string& btnMsg,
                                                 const Action& callBack) {
  HOTFIX(ShowCommonAlertView, msg, btnMsg, callBack);
  const Ref<LoginLoadingController> self = RefTo(this);
  if (waitingAlerts_.Hold(isCommonAlertShowing, callBack, [self, msg, btnMsg, callBack] {
        if (self) self->ShowCommonAlertView(msg, btnMsg, callBack);
      })) {
    return;
  }
  isCommonAlertShowing = true;
  ResourcesManager::One()->LoadAssetAsync<Engine::Template>(
      kCommonAlert, [self, msg, btnMsg, callBack](Ref<Engine::Template> prefab) {
        // A template that arrives after the start screen has gone does nothing.
        if (!self) return;
        // Without its template the alert never shows, and the next one may try again.
        if (!prefab) self->isCommonAlertShowing = false;
        const Action wrapper = [self, callBack] {
          if (self) self->isCommonAlertShowing = false;
          if (callBack) callBack();
          if (self) self->waitingAlerts_.ShowNext();
        };
        NewAlert<LoginCommonAlertViewController>(prefab)->StartView(msg, btnMsg, wrapper);
      });
}

void LoginLoadingController::ShowUpdateAlertView(const std::string& msg,
                                                 const std::string& confirmBtnMsg,
                                                 const Action& confirmCallBack,
                                                 const std::string& cancelBtnMsg,
                                                 const Action& cancelCallBack) {
  HOTFIX(ShowUpdateAlertView, msg, confirmBtnMsg, confirmCallBack, cancelBtnMsg, cancelCallBack);
  if (isUpdateAlertShowing) return;
  isUpdateAlertShowing = true;
  const Ref<LoginLoadingController> self = RefTo(this);
  ResourcesManager::One()->LoadAssetAsync<Engine::Template>(
      kUpdateAlert, [self, msg, confirmBtnMsg, confirmCallBack, cancelBtnMsg,
                     cancelCallBack](Ref<Engine::Template> prefab) {
        if (!self) return;
        if (!prefab) self->isUpdateAlertShowing = false;
        const auto wrap = [self](const Action& callBack) -> Action {
          return [self, callBack] {
            if (self) self->isUpdateAlertShowing = false;
            if (callBack) callBack();
          };
        };
        NewAlert<LoginUpdateAlertViewController>(prefab)->StartView(
            msg, confirmBtnMsg, wrap(confirmCallBack), cancelBtnMsg, wrap(cancelCallBack));
      });
}

void LoginLoadingController::ShowErrorMessage(const std::string& msg, const std::string& btnMsg,
                                              const Action& callBack) {
  HOTFIX(ShowErrorMessage, msg, btnMsg, callBack);
  ShowCommonAlertView(msg, btnMsg, callBack);
  ShowMessage("");
}
