#pragma once

#include <string>

#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

class KavoFarmPelkVorelManager;
class KavoFarmPelkLoginManager;
class KavoFarmPelkShareManager;
class KavoFarmPelkWebViewManager;

/// The game's door to the account SDK: starts it, and hands out the four managers that the shell
/// and the Lua game call instead of the SDK's modules (crash reports, sign-in, shares, web view).
/// A scene singleton made on first use; main thread.
class HOTFIXABLE KavoFarmPelkManager : public RuvuZuve::MonoSingleton<KavoFarmPelkManager> {
 public:
  KavoFarmPelkManager() = default;

  /// Runs at every start of the start screen; the SDK itself starts only the first time, the crash
  /// manager's start every time.
  void Init();

  Ref<KavoFarmPelkVorelManager> VorelManager();
  Ref<KavoFarmPelkLoginManager> LoginManager();
  Ref<KavoFarmPelkShareManager> ShareManager();
  Ref<KavoFarmPelkWebViewManager> WebViewManager();

  /// The phone's model as the game's main activity tells it; "" when it cannot.
  std::string GetDeviceModel();
  /// After the privacy consent: the account SDK may collect sensitive information, and the
  /// data-reporting SDK sends device information from now on.
  void SetCouldCollectSensitiveInfo();

  /// The platform class of the game's own main activity.
  inline static const std::string MainActivityClass = "com.corvane.kavofarm.MainActivity";
};
