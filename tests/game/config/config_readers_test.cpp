/*
 * Loads the game's configuration files into their readers and checks what lookups return for
 * known, unknown, repeated and malformed entries. The readers are reached through One(), and
 * calling Initialize again on the same reader gives it a new document, which the tests use to go
 * from the sample files to small documents of their own. Some faults show up in Initialize and
 * others not before the lookup, so where the exception is expected matters. Text ends up as UTF-8,
 * in C++ as in the Lua scripts that read the same records.
 */
#include <gmock/gmock.h>

#include "base/error.h"
#include "base/files.h"
#include "core/facade/farm_application.h"
#include "core/lua/embla_manager.h"
#include "game/config/addon_m.h"
#include "game/config/assets_url_config.h"
#include "game/config/bundle_list_configs.h"
#include "game/config/cooperative_info_config.h"
#include "game/config/crop_url_config.h"
#include "game/config/data_zh_m_xml_config.h"
#include "game/config/motra_common_config.h"
#include "game/config/other_config.h"
#include "support/engine_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// FARM_SAMPLE_CONFIG is a folder path supplied as a macro. The file is read as raw bytes, so that
// decoding is left to the reader.
Bytes Sample(const std::string& name) {
  return Files::ReadBytes(std::string(FARM_SAMPLE_CONFIG) + "/" + name);
}

class ConfigReadersTest : public EngineTest {
 protected:
  // Not part of SetUp, because several tests load nothing but their own text.
  void LoadSamples() {
    Addon_M::One()->Initialize(Sample("addon_m.xml"));
    DataZhMXmlConfig::One()->Initialize(Sample("data_zh_CN_m.xml"));
    OtherConfig::One()->Initialize(Sample("others.xml"));
    MotraCommonConfig::One()->Initialize(Sample("MotraCommonConfig.json"));
    CropUrlConfig::One()->Initialize(Sample("CropUrlConfig.json"));
    CooperativeInfoConfig::One()->Initialize(Sample("cooperativeInfo.xml"));
    AssetsUrlConfig::One()->Initialize(Sample("AssetsUrlConfig.json"));
    AssetBundlesConfig::One()->Initialize(Sample("AssetBundlesConfig.json"));
    HeroAssetsConfig::One()->Initialize(Sample("HeroAssetsConfig.json"));
    AssetBundlesOtherConfig::One()->Initialize(Sample("AssetBundlesOtherConfig.json"));
  }

  // Wraps crop rows, which are JSON inside CDATA, and parameters, which are XML elements, into the
  // document the crop reader expects. Rows may not contain the sequence that closes a CDATA
  // section.
  static void LoadCrops(const std::string& rows, const std::string& params) {
    DataZhMXmlConfig::One()->Initialize(ToBytes("<data><crops><![CDATA[" + rows +
                                                "]]></crops><cropsParames>" + params +
                                                "</cropsParames></data>"));
  }
};

TEST_F(ConfigReadersTest, TheSampleFilesLoadIntoTheirReaders) {
  LoadSamples();
  const Ref<DataZhMXmlConfig> crops = DataZhMXmlConfig::One();
  EXPECT_EQ(crops->_app, FarmApplication::One());
  std::vector<int> ids;
  for (const Ref<CropConfig>& crop : crops->GetCropConfigArr()) ids.push_back(crop->getCropId());
  EXPECT_THAT(ids, ElementsAre(101, 102, 103, 104, 105, 106, 107));
  EXPECT_EQ(crops->GetCropConfigDic().size(), 7u);
  EXPECT_EQ(crops->GetCropConfigById(103)->getName(), "红辣椒");
  // Id 0 is quietly answered with nothing, while an unknown id such as 999 also logs a warning.
  // The log is checked between the two calls to tell them apart.
  EXPECT_FALSE(crops->GetCropConfigById(0));
  EXPECT_TRUE(Lines(Engine::LogType::Warning).empty());
  EXPECT_FALSE(crops->GetCropConfigById(999));
  EXPECT_THAT(Lines(Engine::LogType::Warning), ElementsAre("GetCropConfigById Error    : 999"));
  EXPECT_THAT(crops->ReadCDATA("data/crops"), HasSubstr("白萝卜"));
  // The node exists but holds elements and no CDATA, which this reader treats as an error.
  // OtherConfig, below, answers the same kind of question with an empty string.
  EXPECT_THROW(crops->ReadCDATA("data/cropsParames"), MissingKeyError);

  const Ref<OtherConfig> others = OtherConfig::One();
  EXPECT_EQ((*others->GetVirtualByID(3))["name"], "点券");
  EXPECT_FALSE(others->GetVirtualByID(99));
  EXPECT_EQ(others->ReadCDATA("data/nothing"), "");
  EXPECT_EQ(others->ReadCDATA("data"), "");
  // The new document has no row 3, yet the lookup still finds it. A caller that loads OtherConfig
  // again after the first lookup goes on getting the old rows.
  others->Initialize(std::string("<data><virtual>{\"virtual\":[[]]}</virtual></data>"));
  EXPECT_TRUE(others->GetVirtualByID(3)) << "the rows of the first lookup are kept";

  EXPECT_THAT(MotraCommonConfig::One()->Read().value_or(""), HasSubstr("friendLimit"));
  // The text is handed out once: the first Read takes it and the second finds nothing.
  EXPECT_EQ(MotraCommonConfig::One()->Read(), std::nullopt);
  EXPECT_EQ(CooperativeInfoConfig::One()->read()->SelectNode("data")->ChildElements().size(), 2u);
  EXPECT_EQ(Addon_M::One()->Read()->SelectNode("data/landUnlock/land")->GetAttribute("price"), "0");
}

TEST_F(ConfigReadersTest, PictureAddressesFallBackToTheRootOrTheirTypeAndName) {
  LoadSamples();
  const Ref<AssetsUrlConfig> icons = AssetsUrlConfig::One();
  const std::string root = "https://image.farm.localhost/farm/icons/";
  EXPECT_EQ(icons->rootUrl, root);
  EXPECT_EQ(icons->GetTextureUrl("Item", "Item_1_1"), root + "item/seed_bag.png");
  // An item without an address of its own in the list gets the root, its type, its name and ".png"
  // joined together.
  EXPECT_EQ(icons->GetTextureUrl("Item", "Item_2_1"), root + "Item/Item_2_1.png");
  EXPECT_EQ(icons->GetTextureUrl("Item", "Item_3_1"), root + "Item/Item_3_1.png");
  EXPECT_EQ(icons->GetTextureUrl("Hero", "h"), root + "Hero/h.png");

  const Ref<CropUrlConfig> crops = CropUrlConfig::One();
  const std::string cropRoot = "https://image.farm.localhost/farm/crops/";
  EXPECT_EQ(crops->GetTextureUrl("", "crop_101"), cropRoot + "101/crop.png");
  // The crop reader does not use the type, and a crop without a picture gives the bare root, not
  // an address built from its name.
  EXPECT_EQ(crops->GetTextureUrl("ignored", "crop_999"), cropRoot);
  EXPECT_EQ(crops->GetTextureUrl("", "crop_107"), cropRoot);

  // A document without the list still loads, and the missing key is reported when an address is
  // asked for.
  crops->Initialize(std::string(R"({"rootUrl":"r/"})"));
  EXPECT_THROW(crops->GetTextureUrl("", "a"), MissingKeyError);
  // Here even the root is absent: it becomes an empty string without an error, and the missing
  // list again fails at the lookup.
  icons->Initialize(std::string("{}"));
  EXPECT_EQ(icons->rootUrl, "");
  EXPECT_THROW(icons->GetTextureUrl("Item", "a"), MissingKeyError);
}

TEST_F(ConfigReadersTest, BundleListsGiveTheFirstRowOfAName) {
  LoadSamples();
  const Ref<AssetBundlesConfig> common = AssetBundlesConfig::One();
  EXPECT_EQ(common->GetABUrl("lua"), "https://image.farm.localhost/farm/bundles/lua_7d793037");
  EXPECT_EQ(common->GetABHashName("missing"), "");
  // An unknown bundle has an empty hash name, so its address is the root with nothing after it. No
  // error tells the caller.
  EXPECT_EQ(common->GetABUrl("missing"), "https://image.farm.localhost/farm/bundles/");
  EXPECT_EQ(HeroAssetsConfig::One()->GetABHashName("hero_2"), "hero_2_ab8f1a3c");
  EXPECT_EQ(AssetBundlesOtherConfig::One()->GetABHashName("effects"), "effects_18ac3e73");

  // Two rows share the name a. The first one counts, so the address is "u/" + "1".
  common->Initialize(ToBytes(R"({"RootUrl":"u/","ABList":[{"ABName":"a","ABHashName":"1"},
                                 {"ABName":"a","ABHashName":"2"}]})"));
  EXPECT_EQ(common->GetABUrl("a"), "u/1");
  EXPECT_THAT(common->data_s, HasSubstr("ABList"));
  // Without a bundle list Initialize succeeds, and the lookup is what throws.
  common->Initialize(ToBytes(R"({"RootUrl":"u/"})"));
  EXPECT_THROW(common->GetABHashName("a"), MissingKeyError);
}

TEST_F(ConfigReadersTest, MalformedOrDeeplyNestedFilesGiveTheParsersError) {
  std::string nested;
  // Far deeper than any real file. A parser that recursed once per level without a limit could run
  // out of stack here instead of throwing.
  for (int i = 0; i < 100000; ++i) nested += "<a>";
  // A reference to what is no character would reach scripts as bytes that are not UTF-8.
  const std::vector<std::string> badXml = {
      "<data><crops>",          "not xml", nested, "<data></wrong>", "<data n='&#xD800;'/>",
      "<data>&#x110000;</data>"};
  for (const std::string& text : badXml) {
    EXPECT_THROW(Addon_M::One()->Initialize(ToBytes(text)), FormatError);
    EXPECT_THROW(DataZhMXmlConfig::One()->Initialize(ToBytes(text)), FormatError);
    EXPECT_THROW(OtherConfig::One()->Initialize(text), FormatError);
    EXPECT_THROW(CooperativeInfoConfig::One()->Initialize(ToBytes(text)), FormatError);
  }
  // With its end tags the same nesting is well formed and has to load, so depth alone is no error.
  std::string closed = nested;
  for (int i = 0; i < 100000; ++i) closed += "</a>";
  Addon_M::One()->Initialize(ToBytes(closed));
  // The root is called a, so the path finds nothing.
  EXPECT_FALSE(Addon_M::One()->Read()->SelectNode("data"));

  // An object left open, arrays nested without end, a missing value, and no text at all.
  const std::vector<std::string> badJson = {"{", std::string(100000, '['), "{\"a\":}", ""};
  for (const std::string& text : badJson) {
    EXPECT_THROW(CropUrlConfig::One()->Initialize(text), FormatError);
    EXPECT_THROW(AssetsUrlConfig::One()->Initialize(ToBytes(text)), FormatError);
    EXPECT_THROW(AssetBundlesConfig::One()->Initialize(ToBytes(text)), FormatError);
    // Here the JSON sits in the CDATA of a valid XML document, and its error comes through as the
    // same type.
    EXPECT_THROW(LoadCrops(text, ""), FormatError);
  }
}

// Scripts get UTF-8 whatever the document's declaration names; what cannot be made UTF-8 fails the
// load with the encoding's name and leaves the document empty.
TEST_F(ConfigReadersTest, XmlDocumentsInOtherEncodingsReachScriptsAsUtf8) {
  // Builds the bytes as they would stand in the file: the declaration merely names the encoding,
  // and the caller passes the name already encoded to match it.
  const auto document = [](const std::string& encoding, const std::string& name) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?><data><crop name=\"" + name +
           "\"/></data>";
  };
  // The expected names are UTF-8 throughout. The cases go from two-byte to four-byte characters,
  // then to character references, and lastly to documents that start with a byte-order mark.
  const struct {
    std::string bytes;
    std::string name;
  } good[] = {
      {document("GB2312", "\xBA\xFA\xC2\xDC\xB2\xB7"), "胡萝卜"},
      {document("gbk", "\xBA\xFA\xC2\xDC\xE9\x46"), "胡萝镕"},
      {document("GB18030", "\xBA\xFA\x94\x39\xFC\x36"), "胡😀"},
      {document("UTF-8", "胡萝卜"), "胡萝卜"},
      {document("UTF-8", "&#x80E1;&#x1F600;"), "胡😀"},
      {"\xEF\xBB\xBF" + document("UTF-8", "胡"), "胡"},
      // "<a n='胡'/>" in UTF-16 with its byte-order mark.
      {std::string("\xFF\xFE<\0a\0 \0n\0=\0'\0\xE1\x80'\0/\0>\0", 22), "胡"},
  };
  // The UTF-16 string needs its length of 22, two bytes for the mark and two for each of ten
  // characters, because it is full of zero bytes.
  for (const auto& each : good) {
    Addon_M::One()->Initialize(ToBytes(each.bytes));
    const Ref<XmlNode> crop = Addon_M::One()->Read()->SelectNode("data/crop");
    // The UTF-16 document has a as its root and no data/crop, so its name is read from here when
    // the first lookup finds nothing.
    const Ref<XmlNode> wide = Addon_M::One()->Read()->SelectNode("a");
    EXPECT_EQ(crop ? crop->GetAttribute("name") : wide->GetAttribute("n"), each.name) << each.bytes;
  }

  // An encoding nobody knows, a stray byte at the end, bytes that are not UTF-8, and the same
  // bytes without a declaration, which are judged as UTF-8.
  const struct {
    std::string bytes;
    const char* named;
  } bad[] = {
      {document("X-NO-SUCH-ENCODING", "a"), "X-NO-SUCH-ENCODING"},
      {document("GB2312", "\xBA\xFA\xFF"), "GB2312"},
      {document("UTF-8", "\xBA\xFA"), "UTF-8"},
      {"<data><crop name=\"\xBA\xFA\"/></data>", "UTF-8"},
  };
  for (const auto& each : bad) {
    // Loads a good document first. Otherwise the empty document found after the failure could
    // simply be one that was never filled.
    Addon_M::One()->Initialize(ToBytes(document("UTF-8", "a")));
    try {
      Addon_M::One()->Initialize(ToBytes(each.bytes));
      ADD_FAILURE() << each.bytes << " loaded";
    } catch (const FormatError& failure) {
      EXPECT_THAT(failure.what(), HasSubstr(each.named));
    }
    EXPECT_FALSE(Addon_M::One()->Read()->SelectNode("data")) << each.bytes;
  }
  // JSON has no declaration, so bytes that are not UTF-8 are refused outright.
  EXPECT_THROW(MotraCommonConfig::One()->Initialize(ToBytes("{\"a\":\"\xBA\xFA\"}")), FormatError);
  EXPECT_THROW(CropUrlConfig::One()->Initialize(ToBytes("{\"rootUrl\":\"\xBA\xFA\"}")),
               FormatError);
}

TEST_F(ConfigReadersTest, TheCropTableJoinsRowsWithTheirParams) {
  // The id may be a number or a string: rows 1 and 2 both find their parameters. The element
  // called other is passed over, and row 3 has no parameters, so it is left out with a warning.
  LoadCrops(R"({"crops":[{"id":1},{"id":"2"},{"id":3}]})",
            R"(<crop id="1" score="31"/><other/><crop id="2" score="32"/>)");
  EXPECT_EQ(DataZhMXmlConfig::One()->GetCropConfigArr().size(), 2u);
  EXPECT_EQ(DataZhMXmlConfig::One()->GetCropConfigById(2)->getScore(), 32);
  EXPECT_THAT(Lines(Engine::LogType::Warning), ElementsAre("XMLCropParamsnull:      3"));

  struct Case {
    const char* rows;
    const char* params;
    // How many crops the table holds after the load has thrown.
    size_t kept;
  };
  // In the first case row 1 was already stored when its double was met, so one crop remains. In
  // the others the fault is found before any row is stored. The crops of the load before are gone
  // in all of them, as the table is emptied first.
  const Case failing[] = {
      {R"({"crops":[{"id":1},{"id":1}]})", R"(<crop id="1"/>)", 1},
      {R"({"crops":[{"id":1}]})", R"(<crop id="1"/><crop id="1"/>)", 0},
      {R"({"crops":[{"id":1}]})", R"(<crop score="1"/>)", 0},
      {R"({"crops":[{"id":1}]})", R"(text<crop id="1"/>)", 0},
      {R"({"rows":[]})", "", 0},
      {R"({"crops":[{"name":"no id"}]})", R"(<crop id="1"/>)", 0},
  };
  for (const Case& test : failing) {
    EXPECT_THROW(LoadCrops(test.rows, test.params), Error) << test.rows << test.params;
    EXPECT_EQ(DataZhMXmlConfig::One()->GetCropConfigArr().size(), test.kept) << test.rows;
  }
  // A document without a crops node is well formed, so the error is a missing key and not a format
  // error.
  EXPECT_THROW(DataZhMXmlConfig::One()->Initialize(ToBytes("<data/>")), MissingKeyError);

  LoadCrops(R"({"crops":[{"id":1}]})", R"(<crop id="1"/>)");
  // A JSON null is no failure: it logs a warning and, unlike the cases above, leaves the crops
  // already loaded in place.
  LoadCrops("null", "");
  EXPECT_EQ(Lines(Engine::LogType::Warning).back(), "dataNull");
  EXPECT_EQ(DataZhMXmlConfig::One()->GetCropConfigArr().size(), 1u);
}

TEST_F(ConfigReadersTest, TheBestCropIsTheFirstOfTheHighestScoreThatLevelAndLandAllow) {
  LoadSamples();
  const Ref<DataZhMXmlConfig> crops = DataZhMXmlConfig::One();
  struct Case {
    int level;
    int land;
    const char* best;
  };
  // The answer is compared as text, so the order of its keys matters. At level 0 no crop fits, and
  // the result is the starting score of 30 with id 0. Level 4 on land 3 gets crop 107 with 40, not
  // the 80 of crop 105 that level 20 gets there, so both limits apply together.
  const Case cases[] = {
      {0, -1, R"({"score":30,"id":0})"},   {1, 0, R"({"score":35,"id":101})"},
      {20, 0, R"({"score":40,"id":107})"}, {20, 1, R"({"score":48,"id":103})"},
      {20, 3, R"({"score":80,"id":105})"}, {4, 3, R"({"score":40,"id":107})"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(crops->GetHighestScoreCropByLevelAndLandType(test.level, test.land), test.best)
        << test.level << " " << test.land;
  }
  // Both crops score 50, so a later crop has to score more, not as much, to replace the one found.
  LoadCrops(R"({"crops":[{"id":1,"lv":1},{"id":2,"lv":1}]})",
            R"(<crop id="1" score="50"/><crop id="2" score="50"/>)");
  EXPECT_EQ(crops->GetHighestScoreCropByLevelAndLandType(1, 0), R"({"score":50,"id":1})");
}

TEST_F(ConfigReadersTest, ScriptsReachTheCropRecords) {
  LoadSamples();
  const Ref<EmblaManager> host = EmblaManager::One();
  // Has to run before DoString, which needs the script state and the CS table.
  host->Init();
  // Lua never takes a string and a number as equal, so these comparisons also fix the types: the
  // level arrives as the string "2" and the score as the number 30. A dot calls a static method
  // and a colon passes the object along.
  host->DoString(R"(
    local crop = CS.DataZhMXmlConfig.One():GetCropConfigById(102)
    assert(crop:getName() == "胡萝卜" and crop:getLevel() == "2" and crop:getScore() == 30)
    assert(crop.xmlparams:GetAttribute("parent_id") == "101")
    assert(CS.CropConfig.getAssetSetp(6) == -1)
    local doc = CS.Addon_M.One():Read()
    assert(doc:SelectNode("data/landAddedValueConfig/gloden"):GetAttribute("time") == "20")
  )");
}

}  // namespace
