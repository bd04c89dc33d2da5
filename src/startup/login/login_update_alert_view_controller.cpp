#include "startup/login/login_update_alert_view_controller.h"

#include "engine/scene/scene_object.h"
#include "startup/login/start_screen_support.h"

void LoginUpdateAlertViewController::OnCreate() { UIBaseController::OnCreate(); }

void LoginUpdateAlertViewController::reset() {
  UIBaseController::reset();
  if (!PopBG) return;
  const Ref<LoginUpdateAlertViewController> self = RefTo(this);
  // Each button reads its callback when pressed, since `StartView` comes after this binding.
  const auto bind = [&](const std::string& name, Action LoginUpdateAlertViewController::* kept) {
    const Ref<Engine::SceneObject> button = PopBG->Owner()->FindChild(name);
    if (!button) return;
    _app->AddBtnListener(
        button->GetTransform(),
        [self, kept] {
          if (!self) return;
          if (const Action callBack = (*self).*kept) callBack();
          self->Close();
        },
        true, nullptr, 1);
  };
  bind("ConfirmBtn", &LoginUpdateAlertViewController::_confirmCallBack);
  bind("CancelBtn", &LoginUpdateAlertViewController::_cancelCallBack);
}

void LoginUpdateAlertViewController::StartView(const std::string& msg,
                                               const std::string& confirmBtnMsg,
                                               const Action& confirmCallBack,
                                               const std::string& cancelBtnMsg,
                                               const Action& cancelCallBack) {
  StartScreen::SetChildText(PopBG, "MessageT", msg);
  StartScreen::SetChildText(PopBG, "ConfirmBtn/messageT", confirmBtnMsg);
  StartScreen::SetChildText(PopBG, "CancelBtn/messageT", cancelBtnMsg);
  _confirmCallBack = confirmCallBack;
  _cancelCallBack = cancelCallBack;
}
