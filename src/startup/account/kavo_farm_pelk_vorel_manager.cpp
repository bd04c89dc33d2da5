#include "startup/account/kavo_farm_pelk_vorel_manager.h"

#include <fmt/core.h>

#include "core/assets/persistent_assets_manager.h"
#include "engine/time.h"
#include "game/ui/prefabs_manager.h"
#include "sdk/account/pelk_crash.h"

using Nimbra::Pelk::PelkBaseRet;
using Nimbra::Pelk::PelkCrash;

void KavoFarmPelkVorelManager::Init() {
  HOTFIX(Init);
  PelkCrash::InitCrash();
  PelkCrash::SetCrashCallback();
  if (!crashHandler) {
    const Ref<KavoFarmPelkVorelManager> self = RefTo(this);
    // The crash thread calls this: it reads the frame's copy under its lock, never the scene, so
    // it does not ask whether the component still lives (the main thread may be ending it).
    crashHandler = [self](Ref<PelkBaseRet> record) {
      return self.Get()->OnCrashBaseRetEvent(record);
    };
  }
  PelkCrash::CrashBaseRetEvent.Add(crashHandler);
  ++subscriptions;
  const std::string openid = PersistentAssetsManager::One()->GetAppData("openid");
  if (!openid.empty()) SetUserId(openid);
}

void KavoFarmPelkVorelManager::SetUserId(const std::string& userId) {
  HOTFIX(SetUserId, userId);
  PelkCrash::SetUserId(userId);
}

std::string KavoFarmPelkVorelManager::OnCrashBaseRetEvent(Ref<PelkBaseRet> record) {
  HOTFIX(OnCrashBaseRetEvent, record);
  const std::lock_guard lock(snapshotMutex);
  return "OpenViewArr:" + openViewArr +
         fmt::format(" PlayTime:{:.7g}", static_cast<float>(playTime));
}

void KavoFarmPelkVorelManager::OnCreate() {
  HOTFIX(OnCreate);
  TakeSnapshot();
}

void KavoFarmPelkVorelManager::OnFrame() {
  HOTFIX(OnFrame);
  TakeSnapshot();
}

void KavoFarmPelkVorelManager::OnDestroy() {
  HOTFIX(OnDestroy);
  for (; subscriptions > 0; --subscriptions) PelkCrash::CrashBaseRetEvent.Remove(crashHandler);
  crashHandler = nullptr;
}

void KavoFarmPelkVorelManager::TakeSnapshot() {
  HOTFIX(TakeSnapshot);
  // Read where it lives, never made or made again for the report: with no panels manager no panel
  // was recorded. Copied only when it differs, so a quiet frame allocates nothing; the length
  // alone would not do, as a panels manager made afresh may hold a different record of the same
  // length.
  static const std::string kNone;
  const Ref<PrefabsManager> maker = PrefabsManager::Existing();
  const std::string& panels = maker ? maker->OpenViewArr : kNone;
  const double now = Engine::Time::UnscaledTime();
  const std::lock_guard lock(snapshotMutex);
  if (panels != openViewArr) openViewArr = panels;
  playTime = now;
}
