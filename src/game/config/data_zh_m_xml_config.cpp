/*
 * Joins the JSON crop rows and the XML parameter elements of one loaded document into crop
 * records, then answers lookups from them. Initialize loads the document and runs FormatData,
 * which puts the same records into two containers: a map keyed by the decimal id text for single
 * lookups, and a vector in row order for scans. The getters serve what the last build left there,
 * so the document has to be loaded first.
 */
#include "game/config/data_zh_m_xml_config.h"

#include <fmt/core.h>

#include "base/error.h"
#include "base/json.h"
#include "base/strings.h"
#include "core/facade/consts.h"
#include "core/facade/farm_application.h"
#include "core/services/farm_debugger.h"

void DataZhMXmlConfig::OnCreate() {
  HOTFIX(OnCreate);
  _app = FarmApplication::One();
}

void DataZhMXmlConfig::Initialize(const Bytes& bytes) {
  HOTFIX(Initialize, bytes);
  DataZhMXml->Load(bytes);
  FarmApplication::One()->PrintMemoryUsage("Memory 7_1:");
  FormatData();
}

Ref<XmlDocument> DataZhMXmlConfig::Read() {
  HOTFIX(Read);
  return DataZhMXml;
}

std::string DataZhMXmlConfig::ReadCDATA(const std::string& path) {
  HOTFIX(ReadCDATA, path);
  std::optional<std::string> text = DataZhMXml->FirstText(path);
  if (!text) throw MissingKeyError("data_zh_CN_m.xml has no text at " + path);
  return std::move(*text);
}

void DataZhMXmlConfig::FormatData() {
  HOTFIX(FormatData);
  Json document = ParseJson(ReadCDATA("data/crops"));
  // A JSON null ends the build before the clearing below, so an earlier table stays in use.
  if (document.is_null()) {
    FarmDebugger::LogWarning("dataNull");
    return;
  }
  if (!document.is_object() || !document.contains("crops") || !document["crops"].is_array()) {
    throw FormatError("data_zh_CN_m.xml: \"data/crops\" holds no \"crops\" list");
  }
  Json& rows = document["crops"];
  const Ref<XmlNode> paramsList = DataZhMXml->SelectNode("data/cropsParames");
  if (!paramsList) throw MissingKeyError("data_zh_CN_m.xml has no \"data/cropsParames\"");

  // Clearing waits until both parts of the document are known to exist; a throw above keeps the
  // previous table, a throw below leaves a partial one.
  _cropConfigs.clear();
  cropOrder.clear();
  std::unordered_map<std::string, pugi::xml_node> params;
  for (const pugi::xml_node child : paramsList->Node().children()) {
    if (child.type() != pugi::node_element) {
      throw InvalidCastError("data_zh_CN_m.xml: a node of \"cropsParames\" is no element");
    }
    if (std::string_view(child.name()) != "crop") continue;
    const pugi::xml_attribute id = child.attribute("id");
    if (!id) throw MissingKeyError("data_zh_CN_m.xml: a \"crop\" element has no \"id\"");
    // Ids are matched as text: a row with id 7 looks for "7", so an element with id "07" would not
    // be found.
    if (!params.emplace(id.value(), child).second) {
      throw FormatError(fmt::format("data_zh_CN_m.xml: the crop params {} come twice", id.value()));
    }
  }
  for (Json& row : rows) {
    // The row is moved into the record, so from here on the id has to come from the record.
    const Ref<CropConfig> crop = New<CropConfig>(std::move(row));
    const int id = crop->getCropId();
    const std::string key = std::to_string(id);
    const auto found = params.find(key);
    if (found == params.end()) {
      FarmDebugger::LogWarning("XMLCropParamsnull:      " + key);
      continue;
    }
    crop->xmlparams = New<XmlNode>(DataZhMXml, found->second);
    // A repeated id throws before the push below, which keeps map and vector holding the same
    // crops.
    if (!_cropConfigs.emplace(key, crop).second) {
      throw FormatError("data_zh_CN_m.xml: the crop " + key + " comes twice");
    }
    cropOrder.push_back(crop);
  }
}

Ref<CropConfig> DataZhMXmlConfig::GetCropConfigById(int cid) {
  HOTFIX(GetCropConfigById, cid);
  if (cid == 0) return nullptr;
  const auto found = _cropConfigs.find(std::to_string(cid));
  if (found != _cropConfigs.end()) return found->second;
  FarmDebugger::LogWarning("GetCropConfigById Error    : " + std::to_string(cid));
  return nullptr;
}

std::unordered_map<std::string, Ref<CropConfig>> DataZhMXmlConfig::GetCropConfigDic() {
  HOTFIX(GetCropConfigDic);
  return _cropConfigs;
}

std::vector<Ref<CropConfig>> DataZhMXmlConfig::GetCropConfigArr() {
  HOTFIX(GetCropConfigArr);
  return cropOrder;
}

std::string DataZhMXmlConfig::GetHighestScoreCropByLevelAndLandType(int level, int landType) {
  HOTFIX(GetHighestScoreCropByLevelAndLandType, level, landType);
  // A crop must beat this default strictly. If none does, the answer carries the default score and
  // id 0; on a tie the earlier row wins.
  int score = Consts::DEFAULT_SCORE_CROP;
  int id = 0;
  for (const Ref<CropConfig>& crop : cropOrder) {
    // Land codes are compared as numbers, so landType 3 also admits crops of land 1 and 2.
    if (crop->getLandType() > landType || Strings::Parse<int>(crop->getLevel()) > level) continue;
    const int cropScore = crop->getScore();
    if (cropScore > score) {
      score = cropScore;
      id = crop->getCropId();
    }
  }
  return fmt::format(R"({{"score":{},"id":{}}})", score, id);
}
