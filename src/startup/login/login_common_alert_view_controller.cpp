/*
 * Wires the confirm button in reset and receives its texts and callback later, in StartView.
 */
#include "startup/login/login_common_alert_view_controller.h"

#include "engine/scene/scene_object.h"
#include "startup/login/start_screen_support.h"

void LoginCommonAlertViewController::OnCreate() {
  HOTFIX(OnCreate);
  UIBaseController::OnCreate();
}

void LoginCommonAlertViewController::reset() {
  HOTFIX(reset);
  UIBaseController::reset();
  // Without the panel background or its ConfirmBtn child, no listener is bound and no error is
  // raised.
  if (!PopBG) return;
  const Ref<Engine::SceneObject> confirm = PopBG->Owner()->FindChild("ConfirmBtn");
  if (!confirm) return;
  const Ref<LoginCommonAlertViewController> self = RefTo(this);
  _app->AddBtnListener(
      confirm->GetTransform(),
      [self] {
        if (!self) return;
        // Read at press time, so the callback that StartView stored last is the one run, while the
        // panel is still open.
        if (self->_callBack) self->_callBack();
        self->Close();
      },
      true, nullptr, 1);
}

void LoginCommonAlertViewController::StartView(const std::string& msg, const std::string& btnMsg,
                                               const Action& callBack) {
  HOTFIX(StartView, msg, btnMsg, callBack);
  StartScreen::SetChildText(PopBG, "MessageT", msg);
  StartScreen::SetChildText(PopBG, "ConfirmBtn/messageT", btnMsg);
  _callBack = callBack;
}
