// The asset facade's pictures by id, through the picture URL tables of the configuration; here,
// where the client is put together, the core may reach the game's readers.
#include <string>

#include "core/assets/asset_manager.h"
#include "core/facade/farm_item_type.h"
#include "game/config/assets_url_config.h"
#include "game/config/crop_url_config.h"

// The key is put together from the id and the step: crop 12 at step "Seed" asks the crop table for
// "Crop_12_Seed".
void AssetManager::GetCropTexture(int cropID, const std::string& step,
                                  const PictureResponse& callBack, const Action& errorCallBack) {
  HOTFIX(GetCropTexture, cropID, step, callBack, errorCallBack);
  CropUrlConfig::One()->GetTexture("Crop_" + std::to_string(cropID) + "_" + step, callBack,
                                   errorCallBack);
}

// Asks the shared table, not the crop table, and with a lower-case key: id 3 at step "1" is
// "magic_crop_3_1" under "MagicCrop".
void AssetManager::GetMagicCropTexture(int cropID, const std::string& step,
                                       const PictureResponse& callBack,
                                       const Action& errorCallBack) {
  HOTFIX(GetMagicCropTexture, cropID, step, callBack, errorCallBack);
  AssetsUrlConfig::One()->GetTexture(
      "MagicCrop", "magic_crop_" + std::to_string(cropID) + "_" + step, callBack, errorCallBack);
}

// Seeds are shown by their crop's picture, so for that type `id` must be a crop id. Other types
// are keyed by type and id together, as "Item_<type>_<id>".
void AssetManager::GetItemTexture(int type, int id, const PictureResponse& callBack,
                                  const Action& errorCallBack) {
  HOTFIX(GetItemTexture, type, id, callBack, errorCallBack);
  // Without the return a seed would be asked for a second time under "Item", and the callbacks
  // could run for both requests.
  if (type == FarmItemType::TYPE_FARM_SEED) {
    GetCropTexture(id, "Seed", callBack, errorCallBack);
    return;
  }
  // Every coupon shows the one coupon picture.
  if (type == FarmItemType::TYPE_FARM_COUPON) id = 1;
  AssetsUrlConfig::One()->GetTexture(
      "Item", "Item_" + std::to_string(type) + "_" + std::to_string(id), callBack, errorCallBack);
}

// Id 5 is asked for as "frame_5" under "head".
void AssetManager::GetHeadTexture(int type, int id, const PictureResponse& callBack,
                                  const Action& errorCallBack) {
  HOTFIX(GetHeadTexture, type, id, callBack, errorCallBack);
  AssetsUrlConfig::One()->GetTexture("head", "frame_" + std::to_string(id), callBack,
                                     errorCallBack);
}
