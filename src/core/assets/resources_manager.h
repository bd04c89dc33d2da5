#pragma once

#include <string>

#include "base/callback.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/services/mono_singleton.h"
#include "engine/assets/resources.h"
#include "reflect/hotfix.h"

/// Asynchronous typed loads from the engine's built-in resources (the start screen, the consent
/// view, the debug canvas, sounds), each a routine on this component. Main thread only.
class HOTFIXABLE ResourcesManager : public RuvuZuve::MonoSingleton<ResourcesManager> {
 public:
  /// Hands the resource of type T at `name` ("Debug/DebugCanvas") to `successResponse` once it is
  /// loaded, or nothing when there is none of that type there.
  template <class T>
  GENERIC_HOOK(Engine::Asset)
  void LoadAssetAsync(const std::string& name, const Callback<void(Ref<T>)>& successResponse);

  Engine::Routine _LoadAssetAsync(std::string name, std::string typeName,
                                  AssetBundleManager::AssetResponse successResponse);
};

template <class T>
void ResourcesManager::LoadAssetAsync(const std::string& name,
                                      const Callback<void(Ref<T>)>& successResponse) {
  const AssetBundleManager::AssetResponse asAsset = [successResponse](Ref<Engine::Asset> asset) {
    if (successResponse) successResponse(asset.template As<T>());
  };
  HOTFIX_GENERIC(ResourcesManager, LoadAssetAsync<Engine::Asset>, name, asAsset);
  StartRoutine(_LoadAssetAsync(name, AssetTypeName<T>(), asAsset));
}
