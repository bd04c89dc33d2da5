#pragma once

#include <string>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "startup/update/kavo_farm_porvin_manager.h"

/// One update step of the start screen's chain, over the game-side update manager: it shows its
/// start text, points the manager's three callbacks at itself, starts its request, forwards
/// progress and alerts to the start screen, and on the manager's end report shows its end text,
/// detaches and hands the start screen's end callback to an asset unload with a full collection.
/// `T` names the step's texts and request (`kStartText`, `kEndText`, `Request`). A scene
/// singleton made on first use by the start screen and disposed by its end callback; main thread.
template <class T>
class LoginUpdateStep : public RuvuZuve::MonoSingleton<T> {
 public:
  void StartLoading();
  void BindCallback(const Action& callBack);
  void ShowMessage(const std::string& msg);
  void UpdateProgress(const std::string& msg, float progressValue);
  void UpdateAlert(const std::string& msg, const std::string& confirmBtnMsg,
                   const Action& confirmCallBack, const std::string& cancelBtnMsg,
                   const Action& cancelCallBack);
  void UpdateEndCallBack();

  Action _callBack;
};
