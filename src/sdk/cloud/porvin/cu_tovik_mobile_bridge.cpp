#include "sdk/cloud/porvin/cu_tovik_mobile_bridge.h"

#include <cstdint>
#include <string>

#include "base/json.h"
#include "base/native_library.h"
#include "engine/device/android_bridge.h"
#include "engine/device/folders.h"
#include "nimbra/nimbra_entries.h"
#include "sdk/cloud/porvin/porvin_function.h"

namespace {

// What the installer answers for a call without a readable context; the library's own answers
// are its error codes, none of them negative.
constexpr std::int32_t kNoContext = -1;

// The context given as the call's argument number `index`, or null when it is not one.
Json ContextAt(const Json& arguments, std::size_t index) {
  if (arguments.size() <= index || !arguments[index].is_object()) return Json();
  return arguments[index];
}

// The context's text or number `member`, as text; "error" when it has none.
Json Fact(const Json& arguments, const char* member) {
  const Json context = ContextAt(arguments, 0);
  if (context.is_null()) return "error";
  const auto found = context.find(member);
  if (found == context.end()) return "error";
  if (found->is_string() && !found->get<std::string>().empty()) return *found;
  if (found->is_number_integer()) return std::to_string(found->get<std::int64_t>());
  return "error";
}

}  // namespace

void CuTovikMobileBridge::Register() {
  using Engine::AndroidBridge;
  const std::string& name = Nimbra::Porvin::PorvinFunction::PlatformClass;
  AndroidBridge::RegisterMethod(name, "GetApkAbsPath",
                                [](const Json& a) { return Fact(a, "packageCodePath"); });
  AndroidBridge::RegisterMethod(name, "GetObbAbsPath",
                                [](const Json& a) { return Fact(a, "obbDir"); });
  AndroidBridge::RegisterMethod(name, "getVersionCode",
                                [](const Json& a) { return Fact(a, "versionCode"); });
  AndroidBridge::RegisterMethod(name, "getBundleId",
                                [](const Json& a) { return Fact(a, "packageName"); });
  // The device's shared storage; here that is the folder the game keeps its data in.
  AndroidBridge::RegisterMethod(name, "GetSDCardPath", [](const Json&) {
    return Json(Engine::Folders::PersistentDataPath());
  });
  AndroidBridge::RegisterMethod(name, "installAPK", [](const Json& a) {
    if (a.empty() || !a[0].is_string() || ContextAt(a, 1).is_null()) return Json(kNoContext);
    const std::string path = a[0].get<std::string>();
    return Json(NATIVE_CALL("nimbra", nimbra_porvin_InstallApk)(path.c_str()));
  });
}
