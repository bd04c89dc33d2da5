#pragma once

#include <mutex>
#include <string>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"
#include "sdk/account/pelk_results.h"

/// Starts the account SDK's crash reporting, sets the crash report's user id and answers the
/// library's crash callbacks with the game's extra text: the panels opened so far and the play
/// time. Those callbacks come on the library's own thread, so each frame keeps a copy of both
/// under a lock for them to read. A scene singleton made on first use; main thread otherwise.
class HOTFIXABLE KavoFarmPelkVorelManager
    : public RuvuZuve::MonoSingleton<KavoFarmPelkVorelManager> {
 public:
  KavoFarmPelkVorelManager() = default;

  /// Each call subscribes once more to the crash callback.
  void Init();
  void SetUserId(const std::string& userId);
  /// The crash report's extra text; any thread.
  std::string OnCrashBaseRetEvent(Ref<Nimbra::Pelk::PelkBaseRet> record);

  void OnCreate() override;
  void OnFrame() override;
  /// Takes back every subscription of this manager.
  void OnDestroy() override;

 private:
  void TakeSnapshot();

  HOST_ONLY std::mutex snapshotMutex;
  HOST_ONLY std::string openViewArr;
  HOST_ONLY double playTime = 0;
  HOST_ONLY Callback<std::string(Ref<Nimbra::Pelk::PelkBaseRet>)> crashHandler;
  int subscriptions = 0;
};
