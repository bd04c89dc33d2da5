/*
 * Checks how a crop's growth table turns a planting time into a step, a remaining time, a progress
 * and a harvest rating. The fixture fixes the server clock and loads two small documents, and the
 * tests then ask crops by id for results at chosen elapsed times. Step and this-step queries
 * shorten the table by the add-on file's land percentage, while the remaining-time and maturity
 * queries use a fixed factor on some lands. Other tests pin down the errors for bad rows and the
 * clamping of extreme times.
 */
#include "game/config/crop_config.h"

#include <gmock/gmock.h>

#include <limits>

#include "base/error.h"
#include "base/json.h"
#include "core/facade/farm_application.h"
#include "game/config/addon_m.h"
#include "game/config/data_zh_m_xml_config.h"
#include "support/engine_fixture.h"

namespace {

// Planting times are mostly written as kNow minus the elapsed seconds, so the expected numbers do
// not depend on the real clock.
constexpr std::uint32_t kNow = 1700000000;

// Crops of every class over the growth table of the worked example, and a few odd ones.
constexpr const char* kRows = R"({"crops":[
  {"id":1,"name":"a","cropGrow":"0,1000,2000,3000,4000,6000,9000","nextText":"s0,s1,s2,s3,s4,s5,s6",
   "isRed":"1","harvestNum":1,"eo":1},
  {"id":5,"name":"e","cropGrow":"0,1000,2000,3000,4000,6000,9000","nextText":"s0,s1,s2,s3,s4,s5,s6",
   "isRed":"5","harvestNum":1,"eo":0},
  {"id":7,"name":"rounding","cropGrow":"0,100,550,900","nextText":"r0,r1,r2,r3","harvestNum":2,
   "eo":3},
  {"id":8,"name":"rounding","cropGrow":"0,100,600,1190","nextText":"r0,r1,r2,r3","harvestNum":1},
  {"id":9,"name":"instant","cropGrow":"0,0,0","nextText":"i0,i1,i2","harvestNum":1},
  {"id":10,"name":"few names","cropGrow":"0,10,20","nextText":"only","harvestNum":1},
  {"id":11,"name":"short","cropGrow":"5","nextText":"x","harvestNum":1},
  {"id":12,"name":"huge","cropGrow":"0,99999999999,1","nextText":"x,y,z","harvestNum":1}
]})";

// A value of "None" reads as a default, whereas an absent attribute throws, which is why crop 8
// has no score at all. For the score, both "0" and "None" give 30.
constexpr const char* kParams = R"(<crop id="1" score="45" price="7" coupon_price="None"
  parent_id="None" star="2" output="None"/><crop id="5" score="0" price="1" coupon_price="3"
  parent_id="1" star="None" output="4"/><crop id="7" score="None" price="x"/><crop id="8"/>
  <crop id="9"/><crop id="10"/><crop id="11"/><crop id="12"/>)";

class CropConfigTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FarmApplication::One()->SetServerTime(kNow);
    // Loaded again for each test, because two of the tests below replace this file with their own
    // percentages.
    Addon_M::One()->Initialize(ToBytes(R"(<data><landAddedValueConfig><normal time="0"/>
      <red time="0"/><black time="25"/><gloden time="0"/><purple time="10"/><blue time="0"/>
      <newblack time="0"/></landAddedValueConfig></data>)"));
    // CDATA hands the JSON over as plain text, so the rows must not contain the sequence that
    // closes it.
    DataZhMXmlConfig::One()->Initialize(ToBytes(std::string("<data><crops><![CDATA[") + kRows +
                                                "]]></crops><cropsParames>" + kParams +
                                                "</cropsParames></data>"));
  }

  static Ref<CropConfig> Crop(int id) { return DataZhMXmlConfig::One()->GetCropConfigById(id); }
};

TEST_F(CropConfigTest, FieldsReadTheRowAndItsParams) {
  const Ref<CropConfig> a = Crop(1);
  EXPECT_EQ(a->getCropGrowTimes(), (std::vector<int>{0, 1000, 2000, 3000, 4000, 6000, 9000}));
  // The total is the last entry but one, 6000, and not the closing 9000.
  EXPECT_EQ(a->getCropGrowAllTime(), 6000);
  EXPECT_EQ(a->getStepNameArr().size(), 7u);
  // Nothing in row 1 or its parameters gives a level or a qd, and these getters answer with an
  // empty text and 0. GetTip below throws instead.
  EXPECT_EQ(a->getLevel(), "");
  EXPECT_EQ(a->getQd(), 0);
  EXPECT_EQ(a->getLandType(), 1);
  EXPECT_EQ(a->getCropType(), 1);
  EXPECT_FALSE(a->isVIP());
  EXPECT_EQ(a->getScore(), 45);
  EXPECT_EQ(a->getGoldPrice(), 7);
  EXPECT_EQ(a->getCouponPrice(), 0);
  EXPECT_FALSE(a->isCouponSeed());
  EXPECT_EQ(a->GetOutput(), 0);
  EXPECT_THROW(a->GetTip(), MissingKeyError);

  const Ref<CropConfig> e = Crop(5);
  EXPECT_EQ(e->getScore(), 30);
  EXPECT_TRUE(e->isCouponSeed());
  EXPECT_EQ(e->GetParentId(), 1);
  EXPECT_EQ(e->GetStar(), 0);
  EXPECT_EQ(Crop(7)->getScore(), 30);
  EXPECT_THROW(Crop(7)->getGoldPrice(), FormatError);
  EXPECT_THROW(Crop(8)->getScore(), MissingKeyError);
  // A table of one entry has no last but one, so the total cannot be read. Crop 12 fails earlier,
  // because 99999999999 does not fit an int.
  EXPECT_THROW(Crop(11)->getCropGrowAllTime(), FormatError);
  EXPECT_THROW(Crop(12)->getCropGrowTimes(), OverflowError);
  EXPECT_EQ(CropConfig::getAssetSetp(5), 5);
  EXPECT_EQ(CropConfig::getAssetSetp(6), -1);
}

TEST_F(CropConfigTest, TheStepFollowsTheLandBonusOfTheAddOnFile) {
  const Ref<CropConfig> a = Crop(1);
  struct Case {
    // Seconds since planting; a negative value means planted after the current server time.
    std::int64_t elapsed;
    int land;
    int harvests;
    int step;
  };
  // On black land the thresholds are 0, 750, 1500, 2250, 3000, 4200, 6600.
  const Case cases[] = {{4300, 2, 0, 6}, {700, 2, 0, 1},  {700, 2, 1, 3},  {750, 2, 0, 2},
                        {4300, 0, 0, 5}, {6600, 2, 0, 7}, {6599, 2, 0, 6}, {-1, 2, 0, 0},
                        {700, 17, 0, 1}, {999, -1, 0, 1}, {4300, 1, 0, 5}};
  for (const Case& test : cases) {
    // The step counts the thresholds reached, bounds included: 4300 s on black land has passed
    // six, up to 4200, and 750 s counts two where 700 s counts one. An earlier harvest lifts the
    // result at 700 s from 1 to 3. Land -1 at 999 s stays at 1 as on the plain table, where black
    // land would already give 2.
    EXPECT_EQ(a->plantTimeToStep(kNow - test.elapsed, 0, test.land, test.harvests), test.step)
        << test.elapsed << " on " << test.land;
  }
  // A step of 7 passed in comes back unchanged, even though the planting time lies ahead.
  EXPECT_EQ(a->plantTimeToStep(kNow + 100000, 7, 2, 0), 7);
  Addon_M::One()->Initialize(ToBytes("<data><landAddedValueConfig/></data>"));
  // Land 0 needs its entry in the add-on file too; its absence throws instead of counting as 0 %.
  EXPECT_THROW(a->plantTimeToStep(kNow, 0, 0, 0), MissingKeyError);
}

TEST_F(CropConfigTest, TheTimeLeftInAStepIsJudgedThirtySecondsAhead) {
  const Ref<CropConfig> a = Crop(1);
  // 700 s is judged as 730, which is 20 short of 750. Progress divides by the unreduced total of
  // 6000, not by the 4200 of black land.
  EXPECT_EQ(a->RemainTimeThisStep(kNow - 700, 2),
            WriteJson(Json{{"nowStatusTimes", 750},
                           {"remain", 20},
                           {"text", "s1"},
                           {"progress", static_cast<double>(730.0f / 6000.0f)}}));
  EXPECT_EQ(a->RemainTimeThisStep(kNow - 7000, 2),
            R"({"nowStatusTimes":0,"remain":0,"text":"已成熟","progress":1})");
  // 6030 is still below the last threshold of 6600, yet the remaining time is 0 and not 570.
  const Json last = a->remainTimeThisStep(kNow - 6000, 2);
  EXPECT_EQ(last["nowStatusTimes"], 6600);
  EXPECT_EQ(last["remain"], 0);
  // Planted 100 s ahead counts as -70 s, which gives the first name and a progress that is not
  // clamped at 0.
  const Json ahead = a->remainTimeThisStep(kNow + 100, 2);
  EXPECT_EQ(ahead["text"], "s0");
  EXPECT_LT(ahead["progress"].get<double>(), 0);

  // Purple land: the step operations take the add-on's 10 % from a class-5 crop, and the
  // remaining time keeps the raw entries.
  EXPECT_EQ(Crop(5)->remainTimeThisStep(kNow - 860, 8)["nowStatusTimes"], 900);
  EXPECT_EQ(Crop(5)->remainTime(5, kNow - 860, 8)["remain"], 1000 - 890);
}

TEST_F(CropConfigTest, TheLastTwoReducedEntriesRoundDownToWholeTenMinutes) {
  struct Case {
    int crop;
    std::int64_t elapsed;
    std::int64_t threshold;
  };
  // On black land with a bonus of 0 % only the rounding changes the entries.
  Addon_M::One()->Initialize(ToBytes(R"(<data><landAddedValueConfig><black time="0"/>
    </landAddedValueConfig></data>)"));
  // Crop 7 at 500 s looks at 550, which is kept although rounding down would make it 0; at 560 s
  // it looks at 900 cut to 600. Crop 8's 1190 also falls to 600, so at 570 + 30 both entries are
  // reached and the crop counts as ripe, with 0.
  const Case cases[] = {{7, 470, 550}, {7, 530, 600}, {8, 520, 600}, {8, 570, 0}};
  for (const Case& test : cases) {
    EXPECT_EQ(Crop(test.crop)->remainTimeThisStep(kNow - test.elapsed, 2)["nowStatusTimes"],
              test.threshold)
        << test.crop << " " << test.elapsed;
  }
}

TEST_F(CropConfigTest, TheRemainingTimeUsesFixedFactorsAndEndsWithTheTotalOnly) {
  const Ref<CropConfig> a = Crop(1);
  EXPECT_EQ(a->RemainTime(0, kNow, 2), R"({"remain":0,"text":"","nextstep":"","progress":1})");
  // 0.8 on black land: 0, 800, 1600, 2400, 3200, 4800, 7200.
  const Json growing = a->remainTime(1, kNow - 740, 2);
  // The total left takes neither the 30 s nor the land factor, while the step does both: 740 + 30
  // is 770, so 30 remain until 800.
  EXPECT_EQ(WriteJson(growing),
            WriteJson(Json{{"leftAllTime", 6000 - 740},
                           {"remain", 30},
                           {"text", "s1"},
                           {"nextstep", "s2"},
                           {"progress", static_cast<double>(770.0f / 6000.0f)}}));
  // 9030 is past the last reduced entry of 7200, so the fields about the step are dropped. On land
  // 0 below, 7030 is still under 9000, which gives the last name and no next one.
  EXPECT_EQ(a->RemainTime(1, kNow - 9000, 2), R"({"leftAllTime":-3000})");
  EXPECT_EQ(a->remainTime(1, kNow - 7000, 0)["text"], "s6");
  EXPECT_EQ(a->remainTime(1, kNow - 7000, 0)["nextstep"], "");
}

TEST_F(CropConfigTest, TimeToMatureShortensOnlyTheListedLands) {
  const Ref<CropConfig> a = Crop(1);
  EXPECT_EQ(a->timeToMature(kNow, kNow - 1000, 0), 5000);
  // 6000 x 0.8 is 4800, less the 1000 already grown.
  EXPECT_EQ(a->timeToMature(kNow, kNow - 1000, 2), 3800);
  EXPECT_EQ(a->timeToMature(kNow, kNow - 1000, 8), 3800);
  EXPECT_EQ(a->timeToMature(kNow, kNow - 1000, 16), 5000);
  EXPECT_EQ(a->timeToMature(kNow, kNow - 9000, 0), -3000);
}

TEST_F(CropConfigTest, AZeroTotalOrHugeTimesGiveValidNumbers) {
  // Crop 9 has a total of 0, and a division by it would give a value JSON cannot write as a
  // number. Parsing the text back catches that.
  for (const std::string& text :
       {Crop(9)->RemainTimeThisStep(kNow, 0), Crop(9)->RemainTime(9, kNow - 5, 0),
        Crop(1)->RemainTimeThisStep(-5000000000LL, 2), Crop(1)->RemainTime(1, 9000000000LL, 32)}) {
    const Json parsed = ParseJson(text);
    if (parsed.contains("progress")) {
      EXPECT_TRUE(parsed["progress"].is_number()) << text;
    }
  }
  EXPECT_EQ(Crop(9)->remainTimeThisStep(kNow + 100, 0)["progress"], 1.0);
  // 6000 less 8000000000 is far below the int range, so the result stops at its lower end.
  EXPECT_EQ(Crop(1)->timeToMature(4000000000LL, -4000000000LL, 0), INT32_MIN);
  EXPECT_EQ(Crop(1)->timeToMature(-4000000000LL, 4000000000LL, 0), INT32_MAX);
  // The far ends of 64 bits saturate rather than wrap round to the other side.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(Crop(1)->plantTimeToStep(kMin, 0, 0, 0), 7);
  EXPECT_EQ(Crop(1)->remainTimeThisStep(kMin, 0)["text"], "已成熟");
  // The time of ripeness is capped before the clock is taken off: kMax + 6000 stays kMax, so the
  // 6000 does not appear in the result.
  EXPECT_EQ(Crop(1)->remainTime(1, kMax, 0)["leftAllTime"], kMax - kNow);
  EXPECT_EQ(Crop(1)->remainTime(1, kMin, 0), (Json{{"leftAllTime", kMin}}));
  EXPECT_EQ(Crop(1)->timeToMature(kMax, -1, 0), INT32_MIN);
  // Planted 25 s ahead counts as 5 s, which asks for the second name of a crop that has one.
  EXPECT_THROW(Crop(10)->remainTimeThisStep(kNow + 25, 0), ArgumentError);
}

TEST_F(CropConfigTest, HarvestStarsRateTheHarvestAgainstTheCropsNumbers) {
  const std::pair<int, int> cases[] = {{11, 3}, {10, 2}, {7, 2}, {6, 1}, {3, 1}, {2, 0}, {0, 0}};
  for (const auto& [harvest, stars] : cases) {
    // The harvest is measured in units of harvestNum times eo, which is 1 for crop 1. One star
    // starts at 3 units, two at 7 and three at 11.
    EXPECT_EQ(CropConfig::countHarvestStar(harvest, 1), stars) << harvest;
  }
  // With eo 0 the unit is 0, and the rating is no star instead of a division by zero.
  EXPECT_EQ(CropConfig::countHarvestStar(1000, 5), 0) << "eo 0";
  EXPECT_EQ(CropConfig::countHarvestStar(66, 7), 3) << "11 harvests of 2 x 3";
  EXPECT_EQ(CropConfig::countHarvestStar(5, 404), 0);
  EXPECT_EQ(Lines(Engine::LogType::Info).back(), "countHarvestStar config null : 404");
}

}  // namespace
