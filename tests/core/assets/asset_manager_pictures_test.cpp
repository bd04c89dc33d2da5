/*
 * Checks how an item, crop or head id turns into a picture name and which URL table is asked for
 * it. The Lua chunk replaces GetTexture on both tables with recorders, so a request ends at its
 * name and neither callback runs. The C++ side then compares the joined record, which also pins
 * the order of the requests.
 */
#include <gmock/gmock.h>

#include "core/assets/assets_fixture.h"
#include "core/lua/embla_manager.h"
#include "core/lua/lua_table.h"

namespace {

using AssetManagerPicturesTest = AssetsTest;

// The picture names that the id operations ask the URL tables for, seen through hotfixes of the
// tables' picture requests.
TEST_F(AssetManagerPicturesTest, IdsBecomePictureNamesOfTheirTable) {
  EmblaManager::One()->Init();
  EmblaManager::One()->DoString(R"lua(
    asked = {}
    embla.hotfix(CS.CropUrlConfig, "GetTexture", function(self, name, done, failed)
      asked[#asked + 1] = "crop " .. name
    end)
    embla.hotfix(CS.AssetsUrlConfig, "GetTexture", function(self, group, name, done, failed)
      asked[#asked + 1] = group .. " " .. name
    end)
    local assets = CS.FarmApplication.One().assetManager
    local none = function() end
    assets:GetItemTexture(CS.FarmItemType.TYPE_FARM_SEED, 7, none, none)
    assets:GetItemTexture(CS.FarmItemType.TYPE_FARM_COUPON, 12, none, none)
    assets:GetItemTexture(5, 3, none, none)
    assets:GetCropTexture(9, "2", none, none)
    assets:GetMagicCropTexture(4, "Seed", none, none)
    assets:GetHeadTexture(99, 6, none, none)
    embla.hotfix(CS.CropUrlConfig, "GetTexture", nil)
    embla.hotfix(CS.AssetsUrlConfig, "GetTexture", nil)
    asked = table.concat(asked, ",")
  )lua");
  // A seed goes to the crop table under its id, while the coupon's id 12 does not appear in its
  // name at all.
  EXPECT_EQ(EmblaManager::One()->Global()->Get<std::string>("asked"),
            "crop Crop_7_Seed,Item Item_39_1,Item Item_5_3,crop Crop_9_2,"
            "MagicCrop magic_crop_4_Seed,head frame_6");
}

}  // namespace
