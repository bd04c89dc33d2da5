#pragma once

#include <optional>
#include <string>

/// Where the running package keeps its files, asked of the platform's update class. This machine
/// runs no Android activity, so every lookup gives nothing, as the platform does without one.
namespace Nimbra::Porvin {

class PorvinFunction {
 public:
  static std::optional<std::string> GetCurrentVersionApkPath();
  static std::optional<std::string> GetCurrentVersionObbPath();
  static std::optional<std::string> GetCurrentVersionCode();
  static std::optional<std::string> GetCurrentBundleId();
  static std::optional<std::string> GetCurrentSDCardPath();
  /// "apk://" + the package or expansion file + "?assets/first_source.png"; nothing without one.
  static std::optional<std::string> GetFirstExtractWzqPath(bool bFirst_source_in_apk,
                                                           bool bObb_type);
};

}  // namespace Nimbra::Porvin
