#include "startup/update/resource_version.h"

#include "core/assets/persistent_assets_manager.h"

namespace ResourceVersion {
namespace {

constexpr const char* kKey = "currentAssetsVersion";
constexpr const char* kNone = "0.0.0.0";

}  // namespace

std::string Current() {
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  std::string version = store->GetAppData(kKey);
  if (version.empty()) {
    version = kNone;
    store->SetAppData(kKey, version);
  }
  return version;
}

void Store(const std::string& version) {
  PersistentAssetsManager::One()->SetAppData(kKey, version);
}

}  // namespace ResourceVersion
