#pragma once

#include <filesystem>
#include <string>

#include "core/assets/persistent_assets_manager.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/device/folders.h"
#include "engine/scene/scene_object.h"
#include "game/scene/scene_assets.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

/// The engine with the UI root and the sample bundles in a fresh resource folder, as an update
/// leaves them, and a canvas node for actors.
class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine::Folders::SetPersistentDataPath(data_.Path());
    const std::string bundles = PersistentAssetsManager::One()->get_AssetBundlesPath();
    std::filesystem::create_directories(bundles);
    std::filesystem::copy(FARM_SAMPLE_BUNDLES, bundles, std::filesystem::copy_options::recursive);
    Engine::Resources::Load<Engine::Template>("UI/MainCamera")->Instantiate();
    Engine::Resources::Load<Engine::Template>("UI/UIRoot")->Instantiate();
    Step();
  }

  static Ref<Engine::SceneObject> Find(const std::string& path) {
    return Engine::SceneObject::Find(path);
  }

  static Ref<Engine::Transform> GameCanvas() {
    return Find("/UI/Canvas/GameCanvas")->GetTransform();
  }

  /// The template of a hero bundle, loaded as the hero view loads it.
  Ref<Engine::Template> HeroTemplate(int heroID) {
    Ref<Engine::Template> loaded;
    LoadHeroTemplate(heroID, "hero", [&loaded](Ref<Engine::Template> made) { loaded = made; });
    Step();
    EXPECT_TRUE(loaded) << "hero" << heroID;
    return loaded;
  }

  TempFolder data_;
};
