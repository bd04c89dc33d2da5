/*
 * Asks the platform class, over the Android bridge, for the package's paths and facts, and passes
 * packages to its installer. The lookups share Ask, which turns a missing context, a failed call,
 * an answer that is not text, or "error" into nothing. GetFirstExtractWzqPath joins several
 * lookups into one archive address. Answers are not kept, so a repeated call asks again.
 */
#include "sdk/cloud/porvin/porvin_function.h"

#include "base/json.h"
#include "engine/device/android_bridge.h"
#include "engine/device/android_player.h"

namespace Nimbra::Porvin {
namespace {

// The class's answer to a lookup; the context is the first argument when the method takes one.
std::optional<std::string> Ask(const char* method, bool takesContext) {
  const Json context = Engine::AndroidPlayer::ApplicationContext();
  // The context is required even for GetSDCardPath, which does not pass it on.
  if (context.is_null()) return std::nullopt;
  const Ref<Engine::AndroidCallResult> answer = Engine::AndroidBridge::CallStatic(
      PorvinFunction::PlatformClass, method, takesContext ? Json::array({context}) : Json::array());
  if (!answer->Ok || !answer->Value.is_string()) return std::nullopt;
  std::string text = answer->Value.get<std::string>();
  if (text == "error") return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> PorvinFunction::GetCurrentVersionApkPath() {
  return Ask("GetApkAbsPath", true);
}
std::optional<std::string> PorvinFunction::GetCurrentVersionObbPath() {
  return Ask("GetObbAbsPath", true);
}
std::optional<std::string> PorvinFunction::GetCurrentVersionCode() {
  return Ask("getVersionCode", true);
}
std::optional<std::string> PorvinFunction::GetCurrentBundleId() { return Ask("getBundleId", true); }
std::optional<std::string> PorvinFunction::GetCurrentSDCardPath() {
  return Ask("GetSDCardPath", false);
}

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
      // With folder "/obb", code "7", bundle "a.b" and bObb_type true, the file is
      // "/obb/main.7.a.b.obb". One missing part gives up the whole path.
      path = *folder + (bObb_type ? "/main." : "/patch.") + *code + "." + *bundle + ".obb";
    }
  }
  if (!path) return std::nullopt;
  return "apk://" + *path + "?assets/first_source.png";
}

std::optional<std::int32_t> PorvinFunction::InstallApk(const std::string& path) {
  const Json context = Engine::AndroidPlayer::ApplicationContext();
  if (context.is_null()) return std::nullopt;
  const Ref<Engine::AndroidCallResult> answer =
      Engine::AndroidBridge::CallStatic(PlatformClass, "installAPK", Json::array({path, context}));
  // A failed call gives nothing and not a number, so it cannot be mistaken for 0.
  if (!answer->Ok || !answer->Value.is_number_integer()) return std::nullopt;
  return answer->Value.get<std::int32_t>();
}

}  // namespace Nimbra::Porvin
