#include "core/assets/resources_manager.h"

#include "engine/assets/load_request.h"

namespace {

Engine::Routine HandOver(std::string name, std::string typeName,
                         AssetBundleManager::AssetResponse response) {
  const Ref<Engine::LoadRequest> request = Engine::Resources::LoadAsync(name, typeName);
  co_await Engine::UntilDone(request);
  if (response) response(request->GetAsset());
}

}  // namespace

Engine::Routine ResourcesManager::_LoadAssetAsync(
    std::string name, std::string typeName, AssetBundleManager::AssetResponse successResponse) {
  HOTFIX(_LoadAssetAsync, name, typeName, successResponse);
  return HandOver(std::move(name), std::move(typeName), std::move(successResponse));
}
