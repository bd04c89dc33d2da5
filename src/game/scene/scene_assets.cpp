/*
 * Opens bundles by name on first need, keeps them in one table shared by both loaders and takes
 * templates out of them. The scene loader answers at once, while the hero loader posts its work to
 * a later frame.
 */
#include "game/scene/scene_assets.h"

#include <map>

#include "core/assets/ab_type.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/services/farm_debugger.h"
#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/main_thread.h"

namespace {

std::map<std::string, Ref<Engine::Bundle>>& Opened() {
  // The table is never deleted, so static destruction at exit does not release the bundles it
  // holds.
  static std::map<std::string, Ref<Engine::Bundle>>& opened =
      *new std::map<std::string, Ref<Engine::Bundle>>;
  return opened;
}

Ref<Engine::Bundle> Kept(const std::string& name) {
  const auto found = Opened().find(name);
  return found != Opened().end() && found->second ? found->second : nullptr;
}

Ref<Engine::Template> TemplateIn(const Ref<Engine::Bundle>& bundle, const std::string& name) {
  const Ref<Engine::Template> made = bundle ? bundle->Load<Engine::Template>(name) : nullptr;
  if (bundle && !made) FarmDebugger::LogError("no template " + name + " in " + bundle->Name());
  return made;
}

}  // namespace

Ref<Engine::Template> LoadSceneTemplate(const std::string& address) {
  const std::size_t mark = address.find('#');
  // "farm#cow" gives the bundle "farm" and the asset "cow"; in "farm#cow#2" the part from the
  // second mark on is dropped.
  const std::string bundleName = address.substr(0, mark);
  const std::string assetName = mark == std::string::npos ? "" : address.substr(mark + 1);
  Ref<Engine::Bundle> bundle = Kept(bundleName);
  if (!bundle) {
    bundle = Engine::Bundle::LoadFromFile(
        PersistentAssetsManager::One()->GetAssetBundleFilePath(ABType::Module, bundleName));
    if (!bundle) return nullptr;
    // Recorded only after it has opened, so a bundle that failed is tried again at the next
    // request.
    Opened()[bundleName] = bundle;
  }
  return TemplateIn(bundle, assetName.substr(0, assetName.find('#')));
}

void LoadHeroTemplate(int heroID, const std::string& type,
                      const Callback<void(Ref<Engine::Template>)>& loaded) {
  const std::string name = type + std::to_string(heroID);
  // Answered in a later frame, as the engine's loads are, so a caller may change its mind first.
  Engine::MainThread::Post([name, loaded] {
    // Looked up when the task runs, not when it is posted, so two waiting requests for the same
    // hero open the bundle once.
    Ref<Engine::Bundle> bundle = Kept(name);
    if (!bundle) {
      bundle = Engine::Bundle::LoadFromFile(
          PersistentAssetsManager::One()->GetAssetBundleFilePath(ABType::Hero, name));
      if (!bundle) return;
      Opened()[name] = bundle;
    }
    if (const Ref<Engine::Template> made = TemplateIn(bundle, name)) loaded(made);
  });
}

void FreeUnusedAssets() { Engine::Resources::UnloadUnusedAssets(); }
