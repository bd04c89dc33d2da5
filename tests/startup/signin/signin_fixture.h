#pragma once

#include <string>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_utility.h"
#include "engine/ui/ui_scene.h"
#include "startup/account/account_fixture.h"
#include "support/no_hotfixes.h"

/// The account fixture with the game's camera and UI root on screen, and real clicks.
class SigninTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    Engine::Resources::Load<Engine::Template>("UI/MainCamera")->Instantiate();
    Engine::Resources::Load<Engine::Template>("UI/UIRoot")->Instantiate();
    Step();
  }

  static Ref<Engine::SceneObject> Find(const std::string& path) {
    return Engine::SceneObject::Find(path);
  }

  /// A press and a release at the object's centre, through the raycast as a finger would.
  void Click(const std::string& path) {
    const Ref<Engine::SceneObject> object = Find(path);
    ASSERT_TRUE(object) << "no active " << path;
    Engine::UiScene::Layout();
    const glm::vec2 at =
        Engine::UiRectUtility::ScreenCentre(object->GetTransform().As<Engine::UiRect>());
    Engine::Input::Press(0, at);
    Step();
    Engine::Input::Release(0, at);
    Step();
  }

  static std::string Stored(const std::string& key) {
    return PersistentAssetsManager::One()->GetAppData(key);
  }
};
