#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// Where the running package keeps its files, and its installer, asked of the update service's
/// platform class through the platform bridge with the application context of the engine's
/// current activity. Each lookup gives nothing when there is no activity or context, when the
/// class cannot be asked, or when it answers "error". Any thread.
namespace Nimbra::Porvin {

class PorvinFunction {
 public:
  inline static const std::string PlatformClass = "com.corvane.nimbra.porvin.CuTovikMobile";

  static std::optional<std::string> GetCurrentVersionApkPath();
  static std::optional<std::string> GetCurrentVersionObbPath();
  static std::optional<std::string> GetCurrentVersionCode();
  static std::optional<std::string> GetCurrentBundleId();
  static std::optional<std::string> GetCurrentSDCardPath();
  /// "apk://" + the package or expansion file + "?assets/first_source.png"; nothing without one.
  static std::optional<std::string> GetFirstExtractWzqPath(bool bFirst_source_in_apk,
                                                           bool bObb_type);
  /// Hands the package at `path` to the platform's installer: its answer, 0 when it installed;
  /// nothing when there is no activity or context or the installer could not be asked.
  static std::optional<std::int32_t> InstallApk(const std::string& path);
};

}  // namespace Nimbra::Porvin
