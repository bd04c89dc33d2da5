/*
 * Wraps one XML document and finds virtual items by id in a JSON list stored as text inside it.
 * Loading touches the document alone, while GetVirtualByID fills the row cache.
 */
#include "game/config/other_config.h"

#include "base/error.h"
#include "core/services/json_data_expand.h"

void OtherConfig::Initialize(const Bytes& bytes) {
  HOTFIX(Initialize, bytes);
  data_xml->Load(bytes);
}

void OtherConfig::Initialize(const std::string& data_s) {
  HOTFIX(Initialize, data_s);
  data_xml->LoadText(data_s);
}

Ref<XmlDocument> OtherConfig::Read() {
  HOTFIX(Read);
  return data_xml;
}

std::string OtherConfig::ReadCDATA(const std::string& path) {
  HOTFIX(ReadCDATA, path);
  return data_xml->FirstText(path).value_or("");
}

std::optional<Json> OtherConfig::GetVirtualByID(int id) {
  HOTFIX(GetVirtualByID, id);
  if (!virtual_data) {
    const Json parsed = ParseJson(ReadCDATA("data/virtual"));
    // The rows sit one list deeper than the key suggests, as in {"virtual":[[{"id":1}]]}. A throw
    // here leaves the cache unset, so the next lookup parses again.
    if (!parsed.is_object() || !parsed.contains("virtual") || !parsed["virtual"].is_array() ||
        parsed["virtual"].empty() || !parsed["virtual"][0].is_array()) {
      throw FormatError("the virtual items of others.xml are not a list of rows");
    }
    virtual_data = parsed["virtual"][0];
  }
  for (const Json& row : *virtual_data) {
    if (JsonDataExpand::JsonDataTransformInt(row, "id") == id) return row;
  }
  return std::nullopt;
}
