/*
 * Turns a BrondelConfig into the JSON text that InitResManager hands to the plug-in. Most members
 * are copied under the manager's own key names, the version type becomes a single flag, and the
 * two maps travel as text inside the object.
 */
#include "sdk/cloud/ondemand/brondel_config.h"

#include "base/json.h"

namespace Nimbra::Brondel {
namespace {

// A map as the object text that the manager reads out of a text member.
template <class Map>
std::string MapText(const Map& map) {
  // Starting from an explicit object makes an empty map give {} instead of null.
  Json object = Json::object();
  for (const auto& [key, value] : map) object[key] = value;
  return object.dump();
}

}  // namespace

std::string BrondelConfig::ConfigText() const {
  // The list becomes a JSON object because its elements are pairs that start with a text; one
  // element of another shape would turn the whole into an array.
  Json config = {
      {"res_dir", resDir},
      {"brondel_server", brondelServerUrl},
      {"brondel_group_mark_id", brondelGroupMarkId},
      {"max_down_speed", maxDownloadSpeed},
      {"max_down_task", maxDownTask},
      {"max_download_pertask", maxDownloadsPerTask},
      {"need_check", needCheck},
      {"user_id", userId},
      {"brondel_product_id", brondelProductId},
      {"brondel_game_id", brondelGameId},
      {"update_type", static_cast<std::int32_t>(brondelUpdateType)},
      {"porvin_product_id", porvinProductId},
      {"porvin_app_version", porvinAppVersion},
      {"porvin_res_version", porvinResVersion},
      {"need_fileRestore", needFileRestore},
      {"isAuditVersion", isAuditVersion},
      {"remove_old_when_update", removeOldWhenUpdate},
      {"enable_ios_bgdownload", enableIOSBGDownload},
      {"enable_sni", enableSNI},
      {"enable_new_vantrel", enableNewVantrelUpdatePackage},
      {"show_filelist", static_cast<std::int32_t>(showFileList)},
      {"brondel_imp_type", static_cast<std::int32_t>(brondelType)},
  };
  // The version member's spelling is the manager's.
  switch (versionType) {
    // Just one of the three flags is written and the other two stay absent, not false.
    case BrondelVersionType::BrondelVersionType_GRAY:
      config["isGrayVersion"] = true;
      break;
    case BrondelVersionType::BrondelVersionType_SPECIAL:
      config["isSpecialVersion"] = true;
      break;
    // Takes the normal type and also a number outside the enumeration.
    default:
      config["isNormalVerison"] = true;
      break;
  }
  // The value is a text that holds JSON, not a nested object: a map with a = 1 appears as
  // "{\"a\":1}". For the normal kind the entries in funDic are ignored and {} is sent.
  config["func_dic"] = !funDic.empty() && brondelType == BrondelImpType::CustomizeBrondel_Vantrel
                           ? MapText(funDic)
                           : "{}";
  config["brondel_connector_type"] = connectorType;
  config["download_config_dic"] = downloadConfigDic.empty() ? "{}" : MapText(downloadConfigDic);
  return config.dump(1, '\t');
}

}  // namespace Nimbra::Brondel
