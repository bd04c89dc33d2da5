#pragma once

#include <string>

#include "base/callback.h"
#include "base/json.h"
#include "core/services/module_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "reflect/hotfix.h"
#include "startup/login/start_screen_support.h"

/// The phone start screen, a component on the start-screen object that the core component places
/// on the game canvas. Its creation starts the whole start-up flow as one chain of callbacks: the
/// start-up configuration (with a watchdog that tells the player when the network is blocked),
/// the application update, the first extraction, the resource update with its check-and-repair,
/// the local configuration files, sign-in and the main-scene step, after which it destroys its
/// object. Every step reports through its message line, progress bar and two kinds of alert, at
/// most one of each kind at a time. It registers itself in the module registry, where the steps
/// find it. Main thread only.
class HOTFIXABLE LoginLoadingController : public Engine::Component {
 public:
  LoginLoadingController() = default;

  void OnCreate() override;
  void OnDestroy() override;

  void InitUI();
  void InitBG();
  void InitBtn();
  void ShowUI();
  void UnShowUI();

  void StartLoading();
  /// The watchdog's tick, once a second while the configuration has not arrived.
  void CheckStartUpConfigLoadOver();
  void LoadStartUpConfig();
  /// The same download through a client of its own; for scripts.
  void ReqGetVersion();
  /// The versions from the game's web server instead; for scripts.
  void ReqGetVersionBySever();
  void LoadLoginLoadingBG(const std::string& loginLoadingPictureUrl);

  /// Picks the latest application and resource versions from the start-up configuration; throws
  /// `FormatError` when the platform's version list or a version text in it is missing or bad.
  void GetLatestVersion(const Json& Data);
  void GetLatestAppVersion(const Json& targetVersionArr);
  void GetCurrentAppLatestAssetsVersion(const Json& targetVersionArr);

  void UpdatePorvin();
  void UpdateApp();
  void FirstExtractApp();
  void UpdateAssets();
  void AssetsResume();
  void LoadConfig();
  void CheckLogin();
  void CheckLoginSuccess();
  void CheckLoginError();
  void LoadingRequestAndMainScene();

  // What every step shows.
  void ShowMessage(const std::string& msg);
  void ChangeProgress(float progressValue);
  /// current/all, or the whole bar when all is 0.
  void ChangeProgress(int currentProgress, int allProgress);
  /// While a one-button alert is up, an alert without a callback is dropped and one with a
  /// callback waits until that alert has closed.
  void ShowCommonAlertView(const std::string& msg, const std::string& btnMsg,
                           const Action& callBack);
  /// Dropped, with its callbacks, while a two-button alert is up.
  void ShowUpdateAlertView(const std::string& msg, const std::string& confirmBtnMsg,
                           const Action& confirmCallBack, const std::string& cancelBtnMsg,
                           const Action& cancelCallBack);
  /// The one-button alert; the message line is cleared even when the alert waits or is dropped.
  void ShowErrorMessage(const std::string& msg, const std::string& btnMsg, const Action& callBack);

  Ref<Engine::SceneObject> _loadingGroup;
  Ref<ModuleManager> moduleManager;
  bool isLoad = false;
  int timeOut = 0;
  Ref<Engine::Slider> _ProgressBar;
  Ref<Engine::Text> _logT;
  bool isCommonAlertShowing = false;
  bool isUpdateAlertShowing = false;

 private:
  HOST_ONLY StartScreen::WaitingAlerts waitingAlerts_;
};
