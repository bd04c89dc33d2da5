/*
 * Looks up a bundle's hashed file name in a loaded list and builds its address from it. The three
 * classes share the helpers Load and HashName but each holds its own list and root, so each needs
 * its own Initialize before lookups.
 */
#include "game/config/bundle_list_configs.h"

#include "core/services/json_data_expand.h"
#include "game/config/url_tables.h"

namespace {

template <class List>
void Load(List& list, const Bytes& bytes) {
  UrlTables::Load(AsText(bytes), "RootUrl", list.data, list.rootUrl);
  // The raw text is stored only after the load returns, so an exception there leaves the former
  // data_s in place.
  list.data_s = std::string(AsText(bytes));
}

std::string HashName(const Json& data, const std::string& name) {
  const Json& rows = UrlTables::Needed(data, "ABList");
  if (!rows.is_array()) return "";
  for (const Json& row : rows) {
    // The rows are searched in file order and the first match ends the search, so a later
    // duplicate is not reached.
    if (JsonDataExpand::JsonDataTransformString(row, "ABName") == name) {
      return JsonDataExpand::JsonDataTransformString(row, "ABHashName");
    }
  }
  return "";
}

}  // namespace

void AssetBundlesConfig::Initialize(const Bytes& bytes) { Load(*this, bytes); }
std::string AssetBundlesConfig::GetABHashName(const std::string& ABName) {
  return HashName(data, ABName);
}
std::string AssetBundlesConfig::GetABUrl(const std::string& ABName) {
  // For an unlisted name the hash name is empty and the result is the root address alone.
  return rootUrl + GetABHashName(ABName);
}

void HeroAssetsConfig::Initialize(const Bytes& bytes) { Load(*this, bytes); }
std::string HeroAssetsConfig::GetABHashName(const std::string& ABName) {
  return HashName(data, ABName);
}
std::string HeroAssetsConfig::GetABUrl(const std::string& ABName) {
  return rootUrl + GetABHashName(ABName);
}

void AssetBundlesOtherConfig::Initialize(const Bytes& bytes) { Load(*this, bytes); }
std::string AssetBundlesOtherConfig::GetABHashName(const std::string& ABName) {
  return HashName(data, ABName);
}
std::string AssetBundlesOtherConfig::GetABUrl(const std::string& ABName) {
  return rootUrl + GetABHashName(ABName);
}
