/*
 * Parses address tables and fetches their required members, reporting failures as exceptions.
 */
#include "game/config/url_tables.h"

#include "base/error.h"
#include "base/json.h"
#include "core/services/json_data_expand.h"

namespace UrlTables {

void Load(std::string_view text, const char* rootKey, Json& data, std::string& root) {
  Json parsed = ParseJson(text);
  std::string parsedRoot = JsonDataExpand::JsonDataTransformString(parsed, rootKey);
  // Both results are complete before either output is assigned, so a throw above leaves the
  // caller's pair unchanged.
  data = std::move(parsed);
  root = std::move(parsedRoot);
}

const Json& Needed(const Json& data, const std::string& key) {
  if (!data.is_object() || !data.contains(key)) {
    throw MissingKeyError("the address table has no \"" + key + "\"");
  }
  // The reference points into `data` and is valid only while that member exists.
  return data[key];
}

}  // namespace UrlTables
