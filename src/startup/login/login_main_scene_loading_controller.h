#pragma once

#include <string>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// The start screen's last step: starts the bundle manager, loads the "lua" bundle with its
/// dependencies, runs the project hotfix and starts the Lua core. It then shows the Lua game's
/// loading progress on the start screen until the game reports that it is ready, and ends with an
/// asset unload and a full collection. A failed bundle load shows an alert whose retry starts
/// again from the bundle manager; progress reports are ignored while it is up. A scene singleton
/// made on first use by the start screen, which disposes it; registered in the module registry,
/// where Lua finds it. Main thread.
class HOTFIXABLE LoginMainSceneLoadingController
    : public RuvuZuve::MonoSingleton<LoginMainSceneLoadingController> {
 public:
  LoginMainSceneLoadingController() = default;

  void OnCreate() override;
  void BindCallback(const Action& callBack);
  void StartLoading();
  void InitABmanger();
  void OnAssetManagerInitializeComplete();
  void LoadLuaAB();
  void OnLoadAssetBundleError();
  /// An empty text shows the default network text.
  void ShowErrorMessage(const std::string& msg, const std::string& btnMsg, const Action& callBack);
  void ShowMessage(const std::string& msg);
  /// For Lua: current/all on the start screen's bar (the whole bar when all is 0).
  void ChangeProgress(int currentProgress, int allProgress);
  /// For Lua: the game is ready; ends the step.
  void OnLoadComplete();

  bool loadError = false;
  Action _callBack;
};
