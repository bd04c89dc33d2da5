#pragma once

#include <string>

#include "base/callback.h"
#include "core/services/module_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "reflect/annotations.h"
#include "startup/login/start_screen_support.h"

/// The browser and desktop builds' start screen: it plays the start-screen music, fits its
/// picture, and runs two steps, the configuration download and then the main-scene step, whose
/// end destroys the screen. It shows their message line, progress bar and one-button alerts, at
/// most one at a time. Sits on the start-screen panel that the core component places; registers
/// itself in the module registry for the steps to find. Main thread.
class WebGLLoginLoadingController : public Engine::Component {
 public:
  void OnCreate() override;
  /// Lets go of the alerts still waiting.
  void OnDestroy() override;

  void InitUI();
  /// The picture covers the background, aligned to its bottom.
  void InitBG();
  void StartLoading();
  void LoadMainSceneLoading();

  void ShowMessage(const std::string& msg);
  /// The bar shows current of all; a full bar for 0 of 0.
  void ChangeProgress(int currentProgress, int allProgress);
  void ChangeProgress(float progressValue);
  /// While another alert is up, an alert without a callback is dropped and one with a callback
  /// waits until that alert has closed.
  void ShowCommonAlertView(const std::string& msg, const std::string& btnMsg,
                           const Action& callBack);
  /// The alert, then an empty message line.
  void ShowErrorMessage(const std::string& msg, const std::string& btnMsg, const Action& callBack);

  Ref<Engine::Slider> _ProgressBar;
  Ref<Engine::Text> _logT;
  Ref<Engine::SceneObject> _loadingGroup;
  Ref<ModuleManager> moduleManager;
  bool isCommonAlertShowing = false;

 private:
  HOST_ONLY StartScreen::WaitingAlerts waitingAlerts_;
};
