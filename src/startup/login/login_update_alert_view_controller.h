#pragma once

#include <string>

#include "base/callback.h"
#include "game/ui/ui_base_controller.h"

/// The start screen's two-button alert, used by the update steps: a message, a confirm and a
/// cancel button, each running its kept callback, when there is one, before the panel closes.
/// Made from its template by the start screen; it destroys itself on either press. Main thread.
class LoginUpdateAlertViewController : public UIBaseController {
 public:
  LoginUpdateAlertViewController() = default;

  void OnCreate() override;
  /// Binds both buttons; runs inside the panel base's creation step.
  void reset() override;
  void StartView(const std::string& msg, const std::string& confirmBtnMsg,
                 const Action& confirmCallBack, const std::string& cancelBtnMsg,
                 const Action& cancelCallBack);

  Action _confirmCallBack;
  Action _cancelCallBack;
};
