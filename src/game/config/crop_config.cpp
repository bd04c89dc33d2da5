/*
 * Answers questions about one crop from its JSON row and params element, and works out its growth
 * from a comma-separated table of times. The step and remaining-time methods wrap that table in
 * Thresholds, which shortens the entries where the land allows it, and compare them with the time
 * since planting. StepThresholds takes the reduction from the land's add-on entry and
 * FixedThresholds has its factors built in, so the two can differ for the same crop. The
 * second-to-last entry counts as the full growth time.
 */
#include "game/config/crop_config.h"

#include <cmath>
#include <limits>

#include "base/error.h"
#include "base/strings.h"
#include "core/facade/consts.h"
#include "core/facade/farm_application.h"
#include "core/services/farm_debugger.h"
#include "core/services/json_data_expand.h"
#include "game/config/data_zh_m_xml_config.h"
#include "game/config/land_added_value_config.h"

namespace {

// Returns a reference into row, so the row must outlive its use. A row that is not an object and a
// missing key fail with different errors.
const Json& Required(const Json& row, const char* key) {
  if (!row.is_object()) throw InvalidOperationError("the crop row is not an object");
  const auto found = row.find(key);
  if (found == row.end()) throw MissingKeyError(std::string("the crop row has no \"") + key + "\"");
  return *found;
}

int RequiredInt(const Json& row, const char* key) {
  return Strings::Parse<int>(TextForm(Required(row, key)));
}

// A missing key means false, but a key that is present must hold an integer; only 1 is true, so 2
// gives false.
bool Flag(const Json& row, const char* key) {
  if (!row.is_object() || !row.contains(key)) return false;
  return Strings::Parse<int>(TextForm(row[key])) == 1;
}

std::string Attribute(const Ref<XmlNode>& params, const char* name) {
  std::optional<std::string> value = params->GetAttribute(name);
  if (!value) throw MissingKeyError(std::string("the crop params have no \"") + name + "\"");
  return std::move(*value);
}

// The text "None" stands for 0; an attribute that is absent altogether still throws in Attribute.
int NoneOrInt(const Ref<XmlNode>& params, const char* name) {
  const std::string value = Attribute(params, name);
  return value == "None" ? 0 : Strings::Parse<int>(value);
}

// Float to integer without undefined behaviour: out-of-range values saturate.
template <class T>
T Saturate(float value) {
  // NaN compares false with everything, so without this test it would pass both range checks and
  // reach the cast.
  if (std::isnan(value)) return 0;
  // The largest int rounds up to 2147483648 as a float, which no longer fits; the test is
  // therefore "at least", not "greater than".
  if (value >= static_cast<float>(std::numeric_limits<T>::max())) {
    return std::numeric_limits<T>::max();
  }
  if (value <= static_cast<float>(std::numeric_limits<T>::min())) {
    return std::numeric_limits<T>::min();
  }
  return static_cast<T>(value);
}

// Sums and differences of times that come from the game's scripts, which may hold any 64-bit
// value: a result out of range saturates instead of overflowing.
std::int64_t Sum(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (!__builtin_add_overflow(a, b, &result)) return result;
  // An addition can overflow only when both operands have the same sign, so the sign of b tells
  // which end was passed.
  return b > 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

std::int64_t Difference(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (!__builtin_sub_overflow(a, b, &result)) return result;
  // Subtracting a negative b can only overflow upwards, and subtracting a positive one only
  // downwards.
  return b < 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

// A reduced time; the last two entries are rounded down to a multiple of 600 once they reach it.
std::int64_t Reduced(float factor, int entry, bool lastTwo) {
  const float x = std::floor(factor * static_cast<float>(entry));
  if (!lastTwo) return Saturate<std::int64_t>(x);
  const float rest = std::fmod(x, 600.0f);
  // With factor 0.8 an entry of 4000 becomes 3200, its rest is 200, and the result is 3000. An
  // entry of 500 becomes 400, which equals its own rest and is kept, so that a short time does not
  // drop to 0.
  return Saturate<std::int64_t>(x > rest ? x - rest : x);
}

// A growth table with an optional reduction. The entries stay as parsed, and the call operator
// works out the reduced value each time, so indexing entries directly gives the unreduced time.
struct Thresholds {
  std::vector<int> entries;
  float factor = 1;
  bool reduced = false;

  std::int64_t operator()(size_t i) const {
    // Without a reduction the entry is returned as an integer, with neither float rounding nor the
    // multiple of 600.
    if (!reduced) return entries[i];
    return Reduced(factor, entries[i], i + 2 >= entries.size());
  }
};

// The bonus of the step operations: the add-on percentage of the land, where the class allows.
Thresholds StepThresholds(CropConfig& crop, int landType) {
  Thresholds thresholds{crop.getCropGrowTimes()};
  const int cropClass = crop.getLandType();
  const std::string word = Consts::getLandTypeStr(landType);
  const Ref<XmlNode> land = LandAddedValueConfig::getConfigByType(word);
  // The land is looked up before the class is checked, so a land without an add-on entry throws
  // even for a crop that would get no bonus.
  if (!land) throw MissingKeyError("the add-on file has no land \"" + word + "\"");
  const int percent = Strings::Parse<int>(Attribute(land, "time"));
  bool bonus = false;
  // Lands 2 and 3 help only lower classes, so class 2 gains on land 3 but not on land 2. Lands 8,
  // 16 and 32 help every class but one. Other lands give no bonus.
  switch (landType) {
    case 2:
      bonus = cropClass < 2;
      break;
    case 3:
      bonus = cropClass < 3;
      break;
    case 8:
      bonus = cropClass != 4;
      break;
    case 16:
      bonus = cropClass != 5;
      break;
    case 32:
      bonus = cropClass != 6;
      break;
  }
  if (bonus) {
    thresholds.reduced = true;
    // A percentage of 20 gives the factor 0.8. At 0 percent the factor is 1 but reduced is still
    // set, so the last two entries are still rounded down.
    thresholds.factor = 1.0f - static_cast<float>(percent) / 100.0f;
  }
  return thresholds;
}

// The fixed factors of `remainTime`, by land and class by name.
Thresholds FixedThresholds(CropConfig& crop, int land) {
  Thresholds thresholds{crop.getCropGrowTimes()};
  // Unlike in StepThresholds, the class comes from getCropType, which turns anything but a single
  // digit from 1 to 6 into 0, and 0 passes each of the class tests below.
  const int c = crop.getCropType();
  // Zero marks that no rule matched, and the table is then used unreduced.
  float factor = 0;
  if ((land == 2 && c < 2) || (land == 3 && c < 3)) {
    factor = 0.8f;
  } else if (land == 8 && c < 4) {
    factor = 0.75f;
  } else if ((land == 16 && c < 5) || (land == 32 && c < 6)) {
    factor = 0.72f;
  }
  if (factor != 0) {
    thresholds.reduced = true;
    thresholds.factor = factor;
  }
  return thresholds;
}

// Elapsed time over the total, at most 1. A total of 0 counts as grown.
float Progress(std::int64_t elapsed, int total) {
  // This also keeps the division below from dividing by zero.
  if (total == 0) return 1.0f;
  return std::min(static_cast<float>(elapsed) / static_cast<float>(total), 1.0f);
}

const std::string& StepName(const std::vector<std::string>& names, size_t i) {
  // The names and the growth table are separate lists in the row and may differ in length, so the
  // index is checked here.
  if (i >= names.size()) {
    throw ArgumentError("the crop has no name for growth step " + std::to_string(i));
  }
  return names[i];
}

std::int64_t Now() { return FarmApplication::One()->GetServerTime(); }

}  // namespace

int CropConfig::getCropId() {
  HOTFIX(getCropId);
  return RequiredInt(_data, "id");
}

std::string CropConfig::getName() {
  HOTFIX(getName);
  return TextForm(Required(_data, "name"));
}

std::string CropConfig::getLevel() {
  HOTFIX(getLevel);
  return JsonDataExpand::JsonDataTransformString(_data, "lv");
}

int CropConfig::getHarvestNum() {
  HOTFIX(getHarvestNum);
  return RequiredInt(_data, "harvestNum");
}

int CropConfig::getQd() {
  HOTFIX(getQd);
  return JsonDataExpand::JsonDataTransformInt(_data, "qd");
}

int CropConfig::getEo() {
  HOTFIX(getEo);
  return JsonDataExpand::JsonDataTransformInt(_data, "eo");
}

int CropConfig::getSr() {
  HOTFIX(getSr);
  return JsonDataExpand::JsonDataTransformInt(_data, "sr");
}

std::string CropConfig::GetTip() {
  HOTFIX(GetTip);
  return TextForm(Required(_data, "tip"));
}

std::string CropConfig::GetCropGrow() {
  HOTFIX(GetCropGrow);
  return TextForm(Required(_data, "cropGrow"));
}

std::vector<int> CropConfig::getCropGrowTimes() {
  HOTFIX(getCropGrowTimes);
  std::vector<int> times;
  for (const std::string& part : Strings::Split(GetCropGrow(), ",")) {
    times.push_back(Strings::Parse<int>(part));
  }
  // The full growth time is read at size minus 2, an unsigned subtraction that would wrap round
  // for a shorter table.
  if (times.size() < 2) throw FormatError("a growth table needs at least two entries");
  return times;
}

int CropConfig::getCropGrowAllTime() {
  HOTFIX(getCropGrowAllTime);
  const std::vector<int> times = getCropGrowTimes();
  // For the table "600,1200,3600,7200" this is 3600.
  return times[times.size() - 2];
}

std::vector<std::string> CropConfig::getStepNameArr() {
  HOTFIX(getStepNameArr);
  return Strings::Split(TextForm(Required(_data, "nextText")), ",");
}

int CropConfig::getLandType() {
  HOTFIX(getLandType);
  return JsonDataExpand::JsonDataTransformInt(_data, "isRed");
}

int CropConfig::getCropType() {
  HOTFIX(getCropType);
  if (!_data.is_object() || !_data.contains("isRed")) return 0;
  const std::string text = TextForm(_data["isRed"]);
  // Only a text of exactly one character from '1' to '6' counts; "0", "7" and "12" all give 0.
  return text.size() == 1 && text[0] >= '1' && text[0] <= '6' ? text[0] - '0' : 0;
}

bool CropConfig::isYouji() {
  HOTFIX(isYouji);
  return Flag(_data, "isYouji");
}

bool CropConfig::isVIP() {
  HOTFIX(isVIP);
  return Flag(_data, "isVIP");
}

bool CropConfig::isFood() {
  HOTFIX(isFood);
  return Flag(_data, "isFood");
}

bool CropConfig::isRestaurant() {
  HOTFIX(isRestaurant);
  return Flag(_data, "isRestaurant");
}

bool CropConfig::isMill() {
  HOTFIX(isMill);
  return Flag(_data, "isMill");
}

bool CropConfig::isActivity() {
  HOTFIX(isActivity);
  return Flag(_data, "isActivity");
}

int CropConfig::getScore() {
  HOTFIX(getScore);
  const std::string score = Attribute(xmlparams, "score");
  if (score == "None") return Consts::DEFAULT_SCORE_CROP;
  const int value = Strings::Parse<int>(score);
  // A score of 0 is treated like "None" and gives the default.
  return value != 0 ? value : Consts::DEFAULT_SCORE_CROP;
}

int CropConfig::getGoldPrice() {
  HOTFIX(getGoldPrice);
  return Strings::Parse<int>(Attribute(xmlparams, "price"));
}

int CropConfig::getCouponPrice() {
  HOTFIX(getCouponPrice);
  return NoneOrInt(xmlparams, "coupon_price");
}

int CropConfig::GetParentId() {
  HOTFIX(GetParentId);
  return NoneOrInt(xmlparams, "parent_id");
}

int CropConfig::GetStar() {
  HOTFIX(GetStar);
  return NoneOrInt(xmlparams, "star");
}

int CropConfig::GetOutput() {
  HOTFIX(GetOutput);
  return NoneOrInt(xmlparams, "output");
}

bool CropConfig::isCouponSeed() {
  HOTFIX(isCouponSeed);
  const std::string price = Attribute(xmlparams, "coupon_price");
  // "None" is tested first because it would fail to parse as a number.
  return price != "None" && Strings::Parse<int>(price) > 0;
}

int CropConfig::getAssetSetp(int cropStep) {
  HOTFIX_STATIC(CropConfig, getAssetSetp, cropStep);
  // Steps from 6 on, including the 7 that plantTimeToStep can return, become -1.
  return cropStep < 6 ? cropStep : -1;
}

int CropConfig::plantTimeToStep(std::int64_t plantTime, int status, int landType,
                                int harvestTimes) {
  HOTFIX(plantTimeToStep, plantTime, status, landType, harvestTimes);
  // This answer needs neither the growth table nor the land, so it comes before both are read.
  if (status == 7) return 7;
  const Thresholds threshold = StepThresholds(*this, landType);
  const std::int64_t elapsed = Difference(Now(), plantTime);
  // The search runs from the last entry down, so the first one reached is the furthest. With
  // unreduced entries 60, 120 and 180 and 130 seconds elapsed, index 1 matches and gives step 2,
  // or 3 if the crop was harvested before. Below the first entry the result is 0.
  for (size_t i = threshold.entries.size(); i-- > 0;) {
    if (elapsed < threshold(i)) continue;
    const int step = static_cast<int>(i) + 1;
    // A crop harvested at least once never shows steps 1 and 2.
    return step > 2 || harvestTimes <= 0 ? step : 3;
  }
  return 0;
}

Json CropConfig::remainTimeThisStep(std::int64_t plantTime, int landType) {
  HOTFIX(remainTimeThisStep, plantTime, landType);
  const Thresholds threshold = StepThresholds(*this, landType);
  const std::vector<std::string> names = getStepNameArr();
  const size_t count = threshold.entries.size();
  // The 30 seconds also shorten "remain": 500 seconds after planting, an entry of 600 leaves 70,
  // not 100.
  const std::int64_t elapsed = Difference(Now() + 30, plantTime);
  const float progress = Progress(elapsed, threshold.entries[count - 2]);
  for (size_t i = 0; i < count; ++i) {
    const std::int64_t at = threshold(i);
    if (at <= elapsed) continue;
    // The first entry still ahead is the present step. The last entry lies beyond full growth, so
    // its remaining time is given as 0.
    return Json{{"nowStatusTimes", at},
                {"remain", i == count - 1 ? 0 : Difference(at, elapsed)},
                {"text", StepName(names, i)},
                {"progress", static_cast<double>(progress)}};
  }
  // Reached when every threshold has passed; no step name is needed then.
  return Json{{"nowStatusTimes", 0}, {"remain", 0}, {"text", "已成熟"}, {"progress", 1}};
}

std::string CropConfig::RemainTimeThisStep(std::int64_t plantTime, int landType) {
  HOTFIX(RemainTimeThisStep, plantTime, landType);
  return WriteJson(remainTimeThisStep(plantTime, landType));
}

Json CropConfig::remainTime(int cropID, std::int64_t plantTime, int bitmap) {
  HOTFIX(remainTime, cropID, plantTime, bitmap);
  // An id of 0 is answered before the crop's row is read.
  if (cropID == 0) return Json{{"remain", 0}, {"text", ""}, {"nextstep", ""}, {"progress", 1}};
  const Thresholds threshold = FixedThresholds(*this, bitmap);
  const size_t count = threshold.entries.size();
  const int total = threshold.entries[count - 2];
  const std::int64_t now = Now();
  // This uses the plain server time, while the step below is judged 30 seconds ahead. Planted at
  // 1000 with a total of 600, at time 1200 "leftAllTime" is 400, but an unreduced entry of 600 has
  // a "remain" of 370.
  Json result{{"leftAllTime", Difference(Sum(plantTime, total), now)}};
  const std::int64_t elapsed = Difference(now + 30, plantTime);
  const float progress = Progress(elapsed, total);
  for (size_t i = 0; i < count; ++i) {
    const std::int64_t at = threshold(i);
    if (at <= elapsed) continue;
    const bool last = i == count - 1;
    // The names are read only while an entry is still ahead, so a crop past its whole table does
    // not need them.
    const std::vector<std::string> names = getStepNameArr();
    result["remain"] = last ? 0 : Difference(at, elapsed);
    result["text"] = StepName(names, i);
    // The last entry has no successor, and asking StepName for one could throw.
    result["nextstep"] = last ? "" : StepName(names, i + 1);
    result["progress"] = static_cast<double>(progress);
    break;
  }
  return result;
}

std::string CropConfig::RemainTime(int cropID, std::int64_t plantTime, int bitmap) {
  HOTFIX(RemainTime, cropID, plantTime, bitmap);
  return WriteJson(remainTime(cropID, plantTime, bitmap));
}

int CropConfig::timeToMature(std::int64_t now, std::int64_t plantTime, int landType) {
  HOTFIX(timeToMature, now, plantTime, landType);
  const int cropClass = getLandType();
  float total = static_cast<float>(getCropGrowAllTime());
  if ((landType == 2 && cropClass != 2 && cropClass != 3) || landType == 8 ||
      (landType == 3 && cropClass != 3)) {
    // The remainder is that of the unscaled total, unlike in Reduced: 4000 gives 3200 less 400, so
    // 2800, where Reduced gives 3000.
    total = 0.8f * total - std::fmod(total, 600.0f);
  }
  // The time comes from the caller, not from the server clock as in the other growth methods.
  return Saturate<int>(total - static_cast<float>(Difference(now, plantTime)));
}

int CropConfig::countHarvestStar(int harvestNumber, int id) {
  HOTFIX_STATIC(CropConfig, countHarvestStar, harvestNumber, id);
  if (harvestNumber == 0) return 0;
  const Ref<CropConfig> crop = DataZhMXmlConfig::One()->GetCropConfigById(id);
  // An unknown crop is logged and earns no stars instead of failing.
  if (!crop) {
    FarmDebugger::Log("countHarvestStar config null : " + std::to_string(id));
    return 0;
  }
  // The product is formed in 64 bits because two int factors could overflow an int.
  const std::int64_t divisor = static_cast<std::int64_t>(crop->getHarvestNum()) * crop->getEo();
  if (divisor == 0) return 0;
  const float stars = std::floor(static_cast<float>(harvestNumber) / static_cast<float>(divisor));
  // With a divisor of 20, a harvest of 139 floors to 6 and earns one star, while 140 gives 7 and
  // earns two. The stars begin at 3, 7 and 11 whole multiples.
  return stars > 10 ? 3 : stars > 6 ? 2 : stars > 2 ? 1 : 0;
}
