#pragma once

#include <string>

#include "base/callback.h"
#include "core/services/mono_singleton.h"

/// The browser and desktop start screen's last step: it starts the asset-bundle manager, loads
/// the "lua" bundle and starts the Lua core (these builds run no project hotfix). The Lua game
/// calls `OnLoadComplete` once its first screen is up; after an unload with a full collection the
/// end callback destroys the start screen. A bundle failure shows "资源包加载失败！" with "重试",
/// which starts the manager again. A scene singleton that registers itself in the module
/// registry; main thread.
class WebGLLoginMainSceneLoadingController
    : public RuvuZuve::MonoSingleton<WebGLLoginMainSceneLoadingController> {
 public:
  void OnCreate() override;

  void StartLoading();
  void BindCallback(const Action& callBack);
  void ShowMessage(const std::string& msg);
  void ChangeProgress();
  void InitABmanger();
  void OnAssetManagerInitializeComplete();
  void LoadLuaAB();
  void OnLoadAssetBundleError();
  /// An empty `msg` shows the network apology.
  void ShowErrorMessage(const std::string& msg, const std::string& btnMsg, const Action& callBack);
  /// Called by the Lua game when its first screen is up.
  void OnLoadComplete();

  int currentProgress = 0;
  int allProgress = 0;
  Action _callBack;
};
