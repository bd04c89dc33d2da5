/*
 * Covers two helpers that turn pointer and collision state into callbacks. The hover manager is
 * polled frame by frame and reports the name of the UI element under the mouse, while the trigger
 * manager puts one controller on an object and reports the body it touches. Both tests build a
 * minimal scene, move something, step frames and compare what the callbacks collected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/box_collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/mouse_hover_manager.h"
#include "game/ui/trigger_controller.h"
#include "game/ui/trigger_manager.h"
#include "support/engine_fixture.h"

namespace {

class PointerHelpersTest : public EngineTest {};

TEST_F(PointerHelpersTest, TheHoverCallbackHearsTheElementUnderTheMouseEveryFrame) {
  Engine::SceneObject::Create("Events")->AddComponent<Engine::EventSystem>();
  const Ref<Engine::SceneObject> canvas = Engine::SceneObject::Create("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  const Ref<Engine::SceneObject> barn = Engine::SceneObject::Create("Barn", canvas.Get());
  barn->AddComponent<Engine::UiRect>()->set_sizeDelta({200, 200});
  // The rectangle gives the barn its area and the image gives the pointer something to hit; the
  // event system made above does the lookup.
  barn->AddComponent<Engine::Image>();
  Step();

  std::vector<std::string> heard;
  const Ref<MouseHoverManager> hover = MouseHoverManager::One();
  Engine::Input::SetMousePosition({10, 10});
  Step();
  hover->InitEvent([&heard](const std::string& name) { heard.push_back(name); });
  Step();
  EXPECT_TRUE(heard.empty()) << "nothing lies under the corner";

  // The barn sits in the middle of the screen.
  Engine::Input::SetMousePosition({static_cast<float>(Engine::Screen::Width()) / 2,
                                   static_cast<float>(Engine::Screen::Height()) / 2});
  Step(2);
  // Two frames give two entries, because the callback repeats the name each frame and does not
  // wait for a change.
  EXPECT_EQ(heard, (std::vector<std::string>{"Barn", "Barn"})) << "also when it stays the same";

  hover->RemoveEvent();
  Step(2);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(PointerHelpersTest, OneControllerPerObjectReportsTheOtherBodyToTheLatestCallback) {
  const Ref<Engine::SceneObject> hero = Engine::SceneObject::Create("Hero");
  hero->AddComponent<Engine::BoxCollider2D>()->size = {10, 10};
  const Ref<Engine::SceneObject> fence = Engine::SceneObject::Create("Fence");
  fence->AddComponent<Engine::BoxCollider2D>()->size = {10, 10};
  // The hero spans -5 to 5 and the fence 25 to 35, so they start 20 apart and the first frames
  // report nothing.
  fence->GetTransform()->SetLocalPosition({30, 0, 0});

  std::vector<std::string> first;
  std::vector<Ref<Engine::Transform>> second;
  const Ref<TriggerManager> triggers = TriggerManager::One();
  triggers->AddTriggerController(hero, [&first](const Ref<Engine::Transform>& other) {
    first.push_back(other->Owner()->Name());
  });
  const Ref<TriggerController> controller = hero->GetComponent<TriggerController>();
  triggers->AddTriggerController(
      hero, [&second](const Ref<Engine::Transform>& other) { second.push_back(other); });
  // The second call reuses the controller already on the hero and only swaps its callback.
  EXPECT_EQ(hero->GetComponent<TriggerController>(), controller);
  Step(2);

  // The hero now spans 20 to 30 and overlaps the fence by 5. Two frames pass but one report is
  // expected, so the callback marks the start of contact and not each frame of it.
  hero->GetTransform()->SetLocalPosition({25, 0, 0});
  Step(2);
  EXPECT_TRUE(first.empty()) << "the second callback replaced the first";
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], fence->GetTransform());
}

}  // namespace
