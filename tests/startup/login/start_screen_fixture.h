#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"
#include "base/native_library.h"
#include "core/facade/farm_application.h"
#include "core/services/module_manager.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_utility.h"
#include "engine/ui/ui_scene.h"
#include "startup/login/login_loading_controller.h"
#include "support/dev_server.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

/// The main scene's UI root with the start screen on its game canvas, as the core component
/// places it, in a data folder of its own. The settings are a development server's, but the image
/// host answers nothing (a closed port of loopback), so the configuration download fails and the
/// chain waits at its retry alert.
class StartScreenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine::Folders::SetPersistentDataPath(temp_.Path());
    Json settings = server_.Deployment();
    settings["hosts"]["image"] = "https://image.farm.localhost:9";
    const std::string deployment = temp_.Path() + "/deployment.json";
    Files::WriteAtomically(deployment, WriteJson(settings));
    Deployment::Load(deployment);
    NativeLibraries::RestartLoaded();
  }

  void TearDown() override {
    Engine::Device::SetSafeAreaInsets(0, 0, 0, 0);
    EngineTest::TearDown();
    Engine::Folders::SetPersistentDataPath("");
  }

  Ref<LoginLoadingController> Place() {
    Engine::Resources::Load<Engine::Template>("UI/MainCamera")->Instantiate();
    Engine::Resources::Load<Engine::Template>("UI/UIRoot")->Instantiate();
    Step();
    view_ = Engine::Resources::Load<Engine::Template>("StartGame/Prefab/LoginLoadingView")
                ->Instantiate(FarmApplication::One()->GameCanvas()->Owner().Get());
    screen_ = view_->AddComponent<LoginLoadingController>();
    return screen_;
  }

  /// Frames until `done`, for five seconds of the machine's clock at most.
  template <class Predicate>
  bool Until(Predicate done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return static_cast<bool>(done());
  }

  static Ref<Engine::SceneObject> Find(const std::string& path) {
    return Engine::SceneObject::Find(path);
  }
  static std::string TextAt(const std::string& path) {
    const Ref<Engine::SceneObject> object = Find(path);
    return object ? object->GetComponent<Engine::Text>()->text : "<missing " + path + ">";
  }
  int Count(const std::string& name) const {
    int count = 0;
    const Ref<Engine::SceneObject> canvas = Find("/UI/Canvas/GameCanvas");
    for (const Ref<Engine::SceneObject>& child : canvas->Children()) {
      if (child->Name() == name) ++count;
    }
    return count;
  }

  /// A press and a release at the centre of the object, as a player's finger gives them.
  void Click(const std::string& path) {
    const Ref<Engine::SceneObject> object = Find(path);
    ASSERT_TRUE(object) << path;
    Engine::UiScene::Layout();
    const glm::vec2 at =
        Engine::UiRectUtility::ScreenCentre(object->GetTransform().As<Engine::UiRect>());
    Engine::Input::Press(0, at);
    Step();
    Engine::Input::Release(0, at);
    Step();
  }

  static constexpr const char* kCommon = "/UI/Canvas/GameCanvas/LoginCommonAlertView";
  static constexpr const char* kUpdate = "/UI/Canvas/GameCanvas/LoginUpdateAlertView";

  TempFolder temp_;
  DevServer server_;
  Ref<Engine::SceneObject> view_;
  Ref<LoginLoadingController> screen_;
};
