#pragma once

#include <filesystem>
#include <string>

#include "core/assets/ab_type.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/assets/asset_manager.h"
#include "core/assets/persistent_assets_manager.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/device/folders.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

/// The engine with the UI root and the sample bundles in a fresh resource folder, as an update
/// leaves them, with the fight and main-scene bundles loaded as the Lua game loads them.
class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine::Folders::SetPersistentDataPath(data_.Path());
    const std::string bundles = PersistentAssetsManager::One()->get_AssetBundlesPath();
    std::filesystem::create_directories(bundles);
    std::filesystem::copy(FARM_SAMPLE_BUNDLES, bundles, std::filesystem::copy_options::recursive);
    bool ready = false;
    AssetBundleManager::One()->Initialize([&ready] { ready = true; }, nullptr);
    ASSERT_TRUE(ready);
    int loaded = 0;
    for (const char* name : {"manapoolfight", "manapoolmainscene"}) {
      AssetManager::One()->LoadAssetBundleAsync(name, [&loaded] { ++loaded; }, nullptr);
    }
    Step(3);
    ASSERT_EQ(loaded, 2);
    Engine::Resources::Load<Engine::Template>("UI/MainCamera")->Instantiate();
    Engine::Resources::Load<Engine::Template>("UI/UIRoot")->Instantiate();
    Step();
  }

  static Ref<Engine::SceneObject> Find(const std::string& path) {
    return Engine::SceneObject::Find(path);
  }

  static Ref<Engine::Template> Template(const std::string& address) {
    return AssetManager::One()->LoadAssetTemplate(address);
  }

  static Ref<Engine::Transform> GameCanvas() {
    return Find("/UI/Canvas/GameCanvas")->GetTransform();
  }

  /// The template of a hero bundle, loaded as the hero view loads it.
  Ref<Engine::Template> HeroTemplate(int heroID) {
    Ref<Engine::Template> loaded;
    AssetManager::One()->LoadHeroAsset(
        heroID, [&loaded](Ref<Engine::Template> made) { loaded = made; }, nullptr, "hero");
    Step(3);
    EXPECT_TRUE(loaded) << "hero" << heroID;
    return loaded;
  }

  TempFolder data_;
};
