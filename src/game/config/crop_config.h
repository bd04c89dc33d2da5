#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json.h"
#include "game/config/xml_document.h"
#include "reflect/hotfix.h"

/// One crop of the crop table: its JSON row and its params element, with the growth and harvest
/// rules that the Lua game asks about. Better land shortens the growth times of crops that are not
/// of its class, by rules that differ between the operations; their arithmetic is 32-bit float, as
/// the stored times were made with it. Every getter reads afresh; a missing key or a value that is
/// not a number where one is read fails. Read-only once the table is built; main thread only.
class HOTFIXABLE CropConfig : public Object {
 public:
  CropConfig() = default;
  explicit CropConfig(Json data) : _data(std::move(data)) {}

  int getCropId();
  std::string getName();
  std::string getLevel();
  int getHarvestNum();
  int getQd();
  int getEo();
  int getSr();
  std::string GetTip();
  std::string GetCropGrow();
  std::vector<int> getCropGrowTimes();
  int getCropGrowAllTime();
  std::vector<std::string> getStepNameArr();
  int getLandType();
  int getCropType();
  bool isYouji();
  bool isVIP();
  bool isFood();
  bool isRestaurant();
  bool isMill();
  bool isActivity();

  int getScore();
  int getGoldPrice();
  int getCouponPrice();
  int GetParentId();
  int GetStar();
  int GetOutput();
  bool isCouponSeed();
  static int getAssetSetp(int cropStep);

  /// The growth step at the server time; 7 for status 7.
  int plantTimeToStep(std::int64_t plantTime, int status, int landType, int harvestTimes);
  /// {"nowStatusTimes","remain","text","progress"} of the present step, judged 30 s ahead.
  Json remainTimeThisStep(std::int64_t plantTime, int landType);
  std::string RemainTimeThisStep(std::int64_t plantTime, int landType);
  /// {"leftAllTime","remain","text","nextstep","progress"}; only "leftAllTime" once mature.
  Json remainTime(int cropID, std::int64_t plantTime, int bitmap);
  std::string RemainTime(int cropID, std::int64_t plantTime, int bitmap);
  /// Seconds until maturity; negative once it has passed.
  int timeToMature(std::int64_t now, std::int64_t plantTime, int landType);
  /// 0 to 3 stars for a harvest of the crop `id`.
  static int countHarvestStar(int harvestNumber, int id);

  Json _data;
  Ref<XmlNode> xmlparams;
};
