/*
 * Answers the update service's questions about folders, versions and the user. Folders and
 * versions are read anew on each call, while the user id is cached once found. Asking for the
 * program version can also write to the saved data.
 */
#include "startup/update/kavo_farm_porvin_date_interface.h"

#include "core/assets/persistent_assets_manager.h"
#include "core/facade/farm_application.h"
#include "core/services/farm_debugger.h"
#include "engine/device/folders.h"

std::string KavoFarmPorvinDateInterface::GetUpdateTempPath() {
  const std::string path = Engine::Folders::PersistentDataPath() + "/FarmUpdateTemp";
  FarmDebugger::Log("updateTempPath " + path);
  return path;
}

std::string KavoFarmPorvinDateInterface::GetUpdateSourceSavePath() {
  const std::string path = PersistentAssetsManager::One()->get_PersistentSourceSavePath();
  FarmDebugger::Log("updateSourceSavePath " + path);
  return path;
}

std::string KavoFarmPorvinDateInterface::GetUserDateString() {
  // Before a sign-in the stored id may be empty; the cache then stays empty too, and the next call
  // looks again. Once filled, it no longer follows the store.
  if (userID.empty()) userID = PersistentAssetsManager::One()->GetAppData("openid");
  return userID;
}

std::string KavoFarmPorvinDateInterface::GetCurrentSourceVersion() {
  const std::string version = FarmApplication::One()->get_currentAssetsVersion();
  FarmDebugger::Log("GetCurrentSourceVersion " + version);
  return version;
}

std::string KavoFarmPorvinDateInterface::GetCurrentProgramVersion() {
  const std::string version = FarmApplication::One()->get_currentAppVersion();
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  // Written only on a difference, which includes the first run, when nothing is stored yet.
  if (store->GetAppData("currentAppVersion") != version) {
    store->SetAppData("currentAppVersion", version);
    FarmDebugger::Log("重置App版本！！");
  }
  FarmDebugger::Log("currentAppVersion " + version);
  return version;
}

std::string KavoFarmPorvinDateInterface::GetUpdateHelvarPath() {
  const std::string path = Engine::Folders::PersistentDataPath() + "/FarmUpdateHelvar";
  FarmDebugger::Log("updateHelvarPath " + path);
  return path;
}
