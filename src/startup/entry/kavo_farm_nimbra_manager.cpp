/*
 * Declares the game's id and key as deployment settings, with IsGameKey as the check given for the
 * key, and hands both to the SDK in Init. The core is initialized before the facade, and logging
 * is set last.
 */
#include "startup/entry/kavo_farm_nimbra_manager.h"

#include <algorithm>

#include "base/deployment.h"
#include "reflect/hotfix.h"
#include "sdk/cloud/facade/nimbra.h"
#include "sdk/cloud/facade/nimbra_core.h"
#include "sdk/cloud/records.h"

namespace {

// Uppercase digits are refused, so a 32-character key with a single 'A' fails, as does an empty
// one.
bool IsGameKey(const std::string& key) {
  return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

const Deployment::Setting<std::int32_t> kGameId("cloud.gameId");
const Deployment::Setting<std::string> kGameKey("cloud.gameKey", &IsGameKey);

}  // namespace

std::int32_t KavoFarmNimbraManager::get_GameID() { return *kGameId; }

std::string KavoFarmNimbraManager::get_GameKey() { return *kGameKey; }

void KavoFarmNimbraManager::Init() {
  Nimbra::NimbraCore::get_Instance()->Initialize();
  Nimbra::INimbra::get_Instance()->Initialize(
      New<Nimbra::InitializeInfo>(get_GameID(), get_GameKey()));
  Nimbra::NimbraCore::get_Instance()->SetLogLevel(0);
  Nimbra::INimbra::get_Instance()->SetLogger(Nimbra::LogPriority::Debug, nullptr);
}
