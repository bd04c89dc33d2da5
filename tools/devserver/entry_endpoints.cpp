#include "entry_endpoints.h"

#include <openssl/evp.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "reply.h"

namespace EntryEndpoints {
namespace {

struct ConfigFile {
  const char* configName;  // the reader that takes it
  const char* file;        // in the sample configuration folder
};

// In the order the builds list them; the client reads the first ten.
constexpr std::array<ConfigFile, 10> kConfigFiles{{
    {"addon_m", "addon_m.xml"},
    {"data_zh_CN_m", "data_zh_CN_m.xml"},
    {"others", "others.xml"},
    {"MotraCommonConfig", "MotraCommonConfig.json"},
    {"CropUrlConfig", "CropUrlConfig.json"},
    {"cooperativeInfo", "cooperativeInfo.xml"},
    {"AssetsUrlConfig", "AssetsUrlConfig.json"},
    {"AssetBundlesConfig", "AssetBundlesConfig.json"},
    {"AssetBundlesOtherConfig", "AssetBundlesOtherConfig.json"},
    {"HeroAssetsConfig", "HeroAssetsConfig.json"},
}};

constexpr std::array<std::string_view, 2> kFolders{"WebGL", "StandaloneWindows"};
constexpr std::array<std::string_view, 3> kKinds{"Release", "Test", "Test2"};

std::string SampleFolder() { return Files::InstallFolder() + "/content/sample/config"; }

std::string Digest(const std::string& content) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(content.data(), content.size(), digest.data(), &size, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < 8 && i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

// "addon_m.xml" with its content becomes "addon_m_0123456789abcdef.xml".
std::string HashName(const ConfigFile& config, const std::string& content) {
  const std::string_view file = config.file;
  const size_t dot = file.rfind('.');
  return fmt::format("{}_{}{}", file.substr(0, dot), Digest(content), file.substr(dot));
}

bool IsOneOf(std::string_view value, auto& list) {
  for (std::string_view each : list) {
    if (each == value) return true;
  }
  return false;
}

}  // namespace

void ConfigIndexOrFile(ServerState&, const Exchange& exchange, httplib::Response& response) {
  // FOLDER/KIND/MotraAssetUrlCfg.json or FOLDER/KIND/files/NAME
  const std::string_view path =
      std::string_view(exchange.request.path).substr(std::string_view(kConfigPrefix).size());
  const std::vector<std::string> parts = Strings::Split(path, "/");
  if (parts.size() < 3 || !IsOneOf(parts[0], kFolders) || !IsOneOf(parts[1], kKinds)) {
    Reply(response, 404, "no such configuration");
    return;
  }
  const std::string folder = SampleFolder();
  if (parts.size() == 3 && parts[2] == "MotraAssetUrlCfg.json") {
    Json configs = Json::array();
    for (const ConfigFile& config : kConfigFiles) {
      const std::string name = HashName(config, Files::ReadText(folder + "/" + config.file));
      configs.push_back({{"ConfigName", config.configName}, {"ConfigHashName", name}});
    }
    const std::string root =
        fmt::format("https://{}{}{}/{}/files/", exchange.request.get_header_value("Host"),
                    kConfigPrefix, parts[0], parts[1]);
    ReplyJson(response, 200, {{"RootUrl", root}, {"Configs", std::move(configs)}});
    return;
  }
  if (parts.size() == 4 && parts[2] == "files") {
    for (const ConfigFile& config : kConfigFiles) {
      std::string content = Files::ReadText(folder + "/" + config.file);
      if (HashName(config, content) == parts[3]) {
        Reply(response, 200, std::move(content), "application/octet-stream");
        return;
      }
    }
  }
  Reply(response, 404, "no such configuration");
}

}  // namespace EntryEndpoints
