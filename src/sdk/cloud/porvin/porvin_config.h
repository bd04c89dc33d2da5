#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reflect/annotations.h"
#include "sdk/cloud/porvin/porvin_interfaces.h"
#include "sdk/cloud/porvin/porvin_types.h"

/// The JSON document that describes one update run to the native version manager: a header, then
/// sections in a fixed order by the kind of run. Every text is escaped as JSON.
namespace Nimbra::Porvin {

enum class PorvinRunKind {
  Program,
  Source,
  QuickSource,
  CheckAndSync,
  PartCheckAndSync,
  FullCheckAndSync,
  FirstExtractAll,
  FirstExtractPart,
  FirstExtractFix,
  SubpatchQuery,
};

struct HOST_ONLY PorvinConfigInput {
  const UpdateInitInfo& request;
  PorvinDateInterface& data;
  bool needFirstExtract = false;
  /// The request's two embedded documents, in their escaped form.
  std::string funcInfoJson;
  std::string downloadConfigDicJson;
};

class HOST_ONLY PorvinConfig {
 public:
  static std::string Build(PorvinRunKind kind, const PorvinConfigInput& input);
  /// Pieces between any of '|', ',', ';' and '#', empty ones kept.
  static std::vector<std::string> SplitList(std::string_view text);
  /// `{\"key\":value,...}`: the map as a JSON object, escaped to sit inside a JSON string.
  template <class Map>
  static std::string EscapedObject(const Map& map);
};

}  // namespace Nimbra::Porvin

#include "base/json.h"

template <class Map>
std::string Nimbra::Porvin::PorvinConfig::EscapedObject(const Map& map) {
  Json object = Json::object();
  for (const auto& [key, value] : map) object[key] = value;
  const std::string quoted = Json(object.dump()).dump();
  return quoted.substr(1, quoted.size() - 2);
}
