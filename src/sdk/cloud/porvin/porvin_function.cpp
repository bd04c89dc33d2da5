#include "sdk/cloud/porvin/porvin_function.h"

namespace Nimbra::Porvin {

std::optional<std::string> PorvinFunction::GetCurrentVersionApkPath() { return std::nullopt; }
std::optional<std::string> PorvinFunction::GetCurrentVersionObbPath() { return std::nullopt; }
std::optional<std::string> PorvinFunction::GetCurrentVersionCode() { return std::nullopt; }
std::optional<std::string> PorvinFunction::GetCurrentBundleId() { return std::nullopt; }
std::optional<std::string> PorvinFunction::GetCurrentSDCardPath() { return std::nullopt; }

std::optional<std::string> PorvinFunction::GetFirstExtractWzqPath(bool bFirst_source_in_apk,
                                                                  bool bObb_type) {
  std::optional<std::string> path;
  if (bFirst_source_in_apk) {
    path = GetCurrentVersionApkPath();
  } else {
    const auto folder = GetCurrentVersionObbPath();
    const auto code = GetCurrentVersionCode();
    const auto bundle = GetCurrentBundleId();
    if (folder && code && bundle) {
      path = *folder + (bObb_type ? "/main." : "/patch.") + *code + "." + *bundle + ".obb";
    }
  }
  if (!path) return std::nullopt;
  return "apk://" + *path + "?assets/first_source.png";
}

}  // namespace Nimbra::Porvin
