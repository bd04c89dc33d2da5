#pragma once

#include <string>

#include "base/callback.h"
#include "game/ui/ui_base_controller.h"
#include "reflect/hotfix.h"

/// The start screen's one-button alert: a message and one confirm button whose press runs the
/// kept callback, when there is one, and then closes the panel. Made from its template by the
/// start screen; it destroys itself when confirmed. Main thread.
class HOTFIXABLE LoginCommonAlertViewController : public UIBaseController {
 public:
  LoginCommonAlertViewController() = default;

  void OnCreate() override;
  /// Binds the confirm button; runs inside the panel base's creation step.
  void reset() override;
  void StartView(const std::string& msg, const std::string& btnMsg, const Action& callBack);

  Action _callBack;
};
