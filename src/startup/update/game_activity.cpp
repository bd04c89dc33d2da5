/*
 * Starts the engine's activity with two Json objects, one naming its class and one holding the
 * package's facts.
 */
#include "startup/update/game_activity.h"

#include "base/json.h"
#include "core/build/build_kind.h"
#include "engine/device/android_player.h"
#include "engine/device/folders.h"
#include "startup/account/kavo_farm_pelk_manager.h"

// The folder is expected without a trailing slash, since "/obb" is appended as it stands:
// "/data/game" gives "/data/game/obb".
void GameActivity::Start(const std::string& dataFolder) {
  Engine::AndroidPlayer::Start(Json{{"class", KavoFarmPelkManager::MainActivityClass}},
                               Json{{"packageName", Build::BundleId()},
                                    {"versionCode", Build::VersionCode()},
                                    {"packageCodePath", Engine::Folders::StreamingAssetsPath()},
                                    {"obbDir", dataFolder + "/obb"}});
}
