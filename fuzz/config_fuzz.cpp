// Hostile configuration files, JSON and XML, read by the game's configuration tables, then
// looked up as the game does: by names and numbers that come from the input too. A table may
// refuse a file or a lookup with an error; nothing else.

#include <exception>
#include <string>

#include "fuzz_engine.h"
#include "fuzz_input.h"
#include "game/config/addon_m.h"
#include "game/config/assets_url_config.h"
#include "game/config/bundle_list_configs.h"
#include "game/config/cooperative_info_config.h"
#include "game/config/crop_url_config.h"
#include "game/config/data_zh_m_xml_config.h"
#include "game/config/land_added_value_config.h"
#include "game/config/motra_common_config.h"
#include "game/config/other_config.h"
#include "game/config/xml_document.h"

namespace {

// Catches whatever derives from std::exception; a throw of another kind passes through and ends
// the run. Call sites mostly wrap one operation each, so that a refusal there does not keep the
// next operation from running.
template <class Operation>
void Try(Operation operation) {
  try {
    operation();
  } catch (const std::exception&) {
    // a clear refusal
  }
}

// `input` holds only the numbers for lookups, while `file` holds the table's bytes. The lookups
// run even when Initialize refuses the file, so they also exercise a table that was not filled
// from this input.
void Crops(FuzzInput& input, const Bytes& file) {
  const Ref<DataZhMXmlConfig> table = DataZhMXmlConfig::One();
  Try([&] { table->Initialize(file); });
  // The cast lets ids be negative: four bytes of 0xFF ask for id -1.
  Try([&] { table->GetCropConfigById(static_cast<int>(input.Number())); });
  Try([&] { table->GetHighestScoreCropByLevelAndLandType(input.Byte(), input.Byte()); });
  // Read once, ahead of the loop, so that each crop is asked about the same planting. The unsigned
  // number is widened to 64 bits, so the time is never negative here.
  const std::int64_t plantTime = input.Number();
  const int landType = input.Byte();
  // The lookups above take 11 bytes and each crop takes 11 more. With the full 32 bytes the first
  // crop gets all of its own, the second finds 10, and later crops see zeros.
  for (const Ref<CropConfig>& crop : table->GetCropConfigArr()) {
    Try([&] { crop->getCropId(); });
    Try([&] { crop->getName(); });
    Try([&] { crop->getLevel(); });
    Try([&] { crop->getHarvestNum(); });
    Try([&] { crop->GetTip(); });
    Try([&] { crop->GetCropGrow(); });
    Try([&] { crop->getCropGrowTimes(); });
    Try([&] { crop->getCropGrowAllTime(); });
    Try([&] { crop->getStepNameArr(); });
    Try([&] { crop->getLandType(); });
    Try([&] { crop->getCropType(); });
    Try([&] { crop->isVIP(); });
    Try([&] { crop->isCouponSeed(); });
    Try([&] { crop->getScore(); });
    Try([&] { crop->GetParentId(); });
    Try([&] { crop->GetStar(); });
    Try([&] { crop->GetOutput(); });
    Try([&] { crop->plantTimeToStep(plantTime, input.Byte(), landType, input.Byte()); });
    Try([&] { crop->remainTimeThisStep(plantTime, landType); });
    Try([&] { crop->RemainTime(static_cast<int>(input.Number()), plantTime, input.Byte()); });
    // Added in 64 bits, so the sum cannot wrap and the first time is never before `plantTime`.
    Try([&] { crop->timeToMature(plantTime + input.Number(), plantTime, landType); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first call starts the engine and moves the data folders into the scratch folder, which has
  // to happen before a table is touched.
  FuzzEngine::Get();
  FuzzInput input(data, size);
  // Must match the switch: 0 is the crop table, 1 to 9 are cases and 10 is the default, so a byte
  // of 21 picks the XML document. A new case needs a higher count to be reached.
  const std::size_t which = input.Pick(11);
  // Both pieces are taken whichever table was picked, which keeps one input layout. A length byte
  // of 20 gives 20 % 17 = 3 bytes.
  const std::string key = input.Piece(16);
  const std::string other = input.Piece(16);
  if (which == 0) {
    const std::string numbers = input.Piece(32);
    // Points into `numbers` without copying, so that string has to outlive the call to Crops.
    FuzzInput lookups(reinterpret_cast<const std::uint8_t*>(numbers.data()), numbers.size());
    Crops(lookups, input.Rest());
    return 0;
  }
  // Has to follow the pieces, because Rest leaves nothing behind it.
  const Bytes file = input.Rest();
  switch (which) {
    case 1:
      Try([&] { AssetsUrlConfig::One()->Initialize(file); });
      Try([&] { AssetsUrlConfig::One()->GetTextureUrl(key, other); });
      break;
    case 2:
      Try([&] { CropUrlConfig::One()->Initialize(file); });
      Try([&] { CropUrlConfig::One()->GetTextureUrl(key, other); });
      break;
    case 3:
      Try([&] { AssetBundlesConfig::One()->Initialize(file); });
      Try([&] { AssetBundlesConfig::One()->GetABHashName(key); });
      Try([&] { AssetBundlesConfig::One()->GetABUrl(key); });
      break;
    case 4:
      Try([&] { HeroAssetsConfig::One()->Initialize(file); });
      Try([&] { HeroAssetsConfig::One()->GetABHashName(key); });
      Try([&] { HeroAssetsConfig::One()->GetABUrl(key); });
      break;
    case 5:
      Try([&] { AssetBundlesOtherConfig::One()->Initialize(file); });
      Try([&] { AssetBundlesOtherConfig::One()->GetABHashName(key); });
      Try([&] { AssetBundlesOtherConfig::One()->GetABUrl(key); });
      break;
    case 6:
      Try([&] { MotraCommonConfig::One()->Initialize(file); });
      Try([&] { MotraCommonConfig::One()->Read(); });
      break;
    case 7:
      Try([&] { OtherConfig::One()->Initialize(file); });
      Try([&] { OtherConfig::One()->ReadCDATA(key); });
      Try([&] { OtherConfig::One()->GetVirtualByID(static_cast<int>(input.Number())); });
      break;
    case 8:
      Try([&] { Addon_M::One()->Initialize(file); });
      Try([&] { LandAddedValueConfig::getConfigByType(key); });
      break;
    case 9:
      Try([&] { CooperativeInfoConfig::One()->Initialize(file); });
      Try([&] { CooperativeInfoConfig::One()->read()->FirstText(key); });
      break;
    default: {
      // A new document for each input, so nothing parsed earlier can answer these queries.
      const Ref<XmlDocument> document = New<XmlDocument>();
      Try([&] { document->Load(file); });
      // One Try covers the whole walk: a throw from any step skips the remaining steps, but
      // FirstText below still runs.
      Try([&] {
        if (const Ref<XmlNode> node = document->SelectNode(key)) {
          node->Name();
          node->GetAttribute(other);
          node->Text();
          for (const Ref<XmlNode>& child : node->ChildElements()) child->SelectNode(other);
        }
      });
      Try([&] { document->FirstText(other); });
      break;
    }
  }
  return 0;
}
