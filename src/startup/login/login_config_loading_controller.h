#pragma once

#include <string>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// The start screen's configuration step: reads the seven local configuration files into their
/// readers, moving the bar one seventh for each, and ends once all are read. A file that is
/// missing or that its reader refuses stops the step with an alert whose retry repairs the
/// resources and reads them all again. A scene singleton made on first use by the start screen
/// and disposed by its end callback; main thread.
class HOTFIXABLE LoginConfigLoadingController
    : public RuvuZuve::MonoSingleton<LoginConfigLoadingController> {
 public:
  LoginConfigLoadingController() = default;

  void StartLoading();
  void BindCallback(const Action& callBack);
  void InitAllProgress();
  void ChangeProgress();
  void ShowMessage(const std::string& msg);
  /// Repairs the resources through the check-and-repair step, then reads the files again.
  void RepairAndReload();

  int allProgress = 7;
  int currentProgress = 0;
  Action _callBack;
};
