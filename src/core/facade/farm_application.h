#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "core/assets/asset_manager.h"
#include "core/net/http_driver.h"
#include "core/services/module_manager.h"
#include "core/services/mono_singleton.h"
#include "engine/scene/transform.h"
#include "engine/ui/camera.h"
#include "reflect/hotfix.h"

/// The one object through which the shell and the Lua game ask about the build and the running
/// game and reach the other managers. A scene singleton that lives for the whole run; main thread
/// only. Its forwarding operations are defined beside their targets.
class HOTFIXABLE FarmApplication : public RuvuZuve::MonoSingleton<FarmApplication> {
 public:
  FarmApplication() = default;

  int GetPlatform();
  bool get_isEditor();
  bool CheckDebugApp();
  bool CheckDebugApp2();
  bool CheckReleaseApp();

  bool get_requestTesServer();
  void set_requestTesServer(bool on);
  bool CheckInTestServer();
  bool get_isHostPlayer();
  void set_isHostPlayer(bool host);
  int get_fps();
  void set_fps(int fps);

  void SetServerTime(std::uint32_t _servertime);
  std::uint32_t GetServerTime();

  std::string get_currentAppVersion();
  std::string get_latestAppVersion();
  void set_latestAppVersion(const std::string& version);
  std::string get_latestAssetsVersion();
  void set_latestAssetsVersion(const std::string& version);
  bool CheckUpdateApp();
  std::string get_currentAssetsVersion();
  void set_currentAssetsVersion(const std::string& version);
  bool CheckUpdateAssets();
  bool CheckPreReleaseApp();

  Ref<Engine::Transform> GameCanvas();
  /// The camera of "/UI/UICamera", looked up again once the cached one is destroyed.
  Ref<Engine::Camera> GetUICamera();
  /// The request overlay of the `ShowLoadingController` in the module registry; nothing while
  /// none is registered.
  void ShowLoading();
  void UnShowLoading();
  Ref<ModuleManager> get_moduleManager();
  bool CheckNull(const Ref<Object>& var);

  /// Fits a picture's rectangle into `width` or `height`, keeping its aspect ratio; the rule of
  /// `TransformExpand::ResetIconRect`.
  void ResetIconRect(const Ref<Engine::Transform>& trf, float width, float height);
  void PrintNow(const std::string& str);
  void PrintTime(const std::string& tag);
  std::string Convert(int value, int toBase);
  void PrintMemoryUsage(const std::string& prefix);
  void LoadScene(const std::string& sceneName);
  void QuitGame();
  /// A fresh sign-in: forgets the consents, signs out and builds a new start screen.
  void ReLogin();

  // Forwarded unchanged to the UI kit. The facade's header stays below the game's, so managers
  // are handed out as components; scripts see their own type.
  void AddBtnListener(const Ref<Engine::Transform>& btnT, const Action& onClickCallBack,
                      bool addBtnAnimate, const Action& onMultipleClickCallBack, int multipleClick);
  void DisableSprite(const Ref<Engine::Transform>& button, bool touchEnable);
  void EnabledSprite(const Ref<Engine::Transform>& button);
  void ShowBubbleMessage(const std::string& message, float delayTime);
  /// The `PrefabsManager`.
  Ref<Engine::Component> get_prefabsManager();
  void RegisterToolTips(const Ref<Engine::Transform>& target, const std::string& tips,
                        const std::string& group);
  void RegisterNumToolTips(const Ref<Engine::Transform>& target, const std::string& tips,
                           const std::string& group);
  void UnRegisterToolTips(const Ref<Engine::Transform>& target, const std::string& group);
  void ClearGroupToolTips(const std::string& group);
  /// The `AnimatorManager` of the battle scene.
  Ref<Engine::Component> get_animatorManager();
  Ref<AssetManager> get_assetManager();
  /// Opens a page in the account SDK's web view (the game's web-view manager).
  void WindowOpen(const std::string& url, const Action& closeCallBack, int screenType,
                  bool isFullScreen, bool isUseURLEcode, const std::string& extraJson,
                  bool isBrowser);

  /// The Lua game's request to its server: the form POST of `HttpDriver::Request`, whose answer
  /// reaches `successResponse` parsed as JSON. An answer that is not JSON goes to the error
  /// callback instead.
  void RequestServer(const std::string& url, const Callback<void(const Json&)>& successResponse,
                     const std::optional<HttpDriver::FormData>& data, const Action& errorResponse,
                     int timeOut);
  Ref<HttpDriver> get_httpDriver();
  /// The `PlayerHeadAndNameManager`.
  Ref<Engine::Component> get_playerHeadAndNameManager();

  void OnFrame() override;
  void UpdateFPS();
  void StandAloneRefresh();

  std::string currentClickBtnPath;

 private:
  static constexpr int platform_Android = 14;
  static constexpr int platform_iOS = 13;
  static constexpr int platform_WebGL = 0;
  static constexpr int platform_StandAlone = 10;
  bool _requestTesServer = false;
  float deltaTime = 0;
  int _fps = 0;
  Ref<Engine::Camera> UICamera;
  std::uint32_t serverTime = 0;
  int setServerTime_unscaledTime = 0;
  bool _isHostPlayer = false;
  Ref<Engine::Transform> _gameCanvas;
  std::string _latestAppVersion;
  std::string _currentAssetsVersion;
  std::string _latestAssetsVersion;
};
