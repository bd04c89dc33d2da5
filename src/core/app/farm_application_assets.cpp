// The facade's accessor of the asset facade.
#include "core/assets/asset_manager.h"
#include "core/facade/farm_application.h"

Ref<AssetManager> FarmApplication::get_assetManager() {
  HOTFIX(get_assetManager);
  return AssetManager::One();
}
