/*
 * Turns an item type and name into a picture address and downloads the picture. Either Initialize
 * fills data and rootUrl, which GetTextureUrl needs, and GetTexture passes the resulting address
 * to the HTTP driver.
 */
#include "game/config/assets_url_config.h"

#include "core/net/http_driver.h"
#include "core/services/json_data_expand.h"
#include "game/config/url_tables.h"

void AssetsUrlConfig::Initialize(const Bytes& bytes) {
  HOTFIX(Initialize, bytes);
  UrlTables::Load(AsText(bytes), "rootUrl", data, rootUrl);
}

void AssetsUrlConfig::Initialize(const std::string& data_s) {
  HOTFIX(Initialize, data_s);
  UrlTables::Load(data_s, "rootUrl", data, rootUrl);
}

std::string AssetsUrlConfig::GetTextureUrl(const std::string& itemType,
                                           const std::string& itemName) {
  HOTFIX(GetTextureUrl, itemType, itemName);
  const Json& icons = UrlTables::Needed(data, "Icon");
  // A type that is not listed, or a name whose listed path is empty, falls through to the address
  // built from the names.
  if (icons.is_object() && icons.contains(itemType)) {
    const std::string path = JsonDataExpand::JsonDataTransformString(icons[itemType], itemName);
    if (!path.empty()) return rootUrl + path;
  }
  // No separator is put after rootUrl, so it has to end in one itself: type "a" and name "b"
  // append just "a/b.png".
  return rootUrl + itemType + "/" + itemName + ".png";
}

void AssetsUrlConfig::GetTexture(const std::string& itemType, const std::string& itemName,
                                 const Callback<void(const Ref<Engine::Sprite>&)>& callBack,
                                 const Action& errCallBack) {
  HOTFIX(GetTexture, itemType, itemName, callBack, errCallBack);
  HttpDriver::One()->GetNetWorkTextureRequest(GetTextureUrl(itemType, itemName), callBack,
                                              errCallBack, 10, true);
}
