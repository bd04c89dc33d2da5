/*
 * Builds crop picture addresses from a loaded table and hands them to the HTTP driver. Either
 * Initialize must have filled data and rootUrl before GetTextureUrl or GetTexture is called.
 */
#include "game/config/crop_url_config.h"

#include "core/net/http_driver.h"
#include "core/services/json_data_expand.h"
#include "game/config/url_tables.h"

void CropUrlConfig::Initialize(const Bytes& bytes) {
  HOTFIX(Initialize, bytes);
  UrlTables::Load(AsText(bytes), "rootUrl", data, rootUrl);
}

void CropUrlConfig::Initialize(const std::string& data_s) {
  HOTFIX(Initialize, data_s);
  UrlTables::Load(data_s, "rootUrl", data, rootUrl);
}

// The item type is passed to the hotfix hook but plays no part in the address, which is why
// GetTexture can leave it empty.
std::string CropUrlConfig::GetTextureUrl(const std::string& itemType, const std::string& itemName) {
  HOTFIX(GetTextureUrl, itemType, itemName);
  const std::string path =
      JsonDataExpand::JsonDataTransformString(UrlTables::Needed(data, "Crop"), itemName);
  // The two parts are joined as they are, so any slash between them must come from the loaded
  // data.
  return rootUrl + path;
}

void CropUrlConfig::GetTexture(const std::string& itemName,
                               const Callback<void(const Ref<Engine::Sprite>&)>& callBack,
                               const Action& errCallBack) {
  HOTFIX(GetTexture, itemName, callBack, errCallBack);
  HttpDriver::One()->GetNetWorkTextureRequest(GetTextureUrl("", itemName), callBack, errCallBack,
                                              10, true);
}
