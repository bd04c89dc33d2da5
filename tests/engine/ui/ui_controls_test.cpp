/*
 * Builds small scenes and checks what a user would meet in them: slider values, raycast hits,
 * drawn pixels, list cells, box contacts and filtered colours. The tests feed Input in screen
 * pixels and call Step, and check the effects of that input after the frames have run. Raycasts
 * and captures are also asked for directly, without a Step. The expected numbers rest on a 1280 by
 * 720 screen whose centre, (640, 360), is the canvas origin, with one canvas unit to a pixel and y
 * growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/box_collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/filtered_texture.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_utility.h"
#include "support/engine_fixture.h"

namespace Engine {
namespace {

class UiControlsTest : public EngineTest {
 protected:
  // The base SetUp comes first, since the event system and the canvas are objects in the scene it
  // prepares. Without the EventSystem component the presses in these tests would reach no control.
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject::Create("Events")->AddComponent<EventSystem>();
    canvas_ = SceneObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
  }

  // Sets nothing but the size, so anchors and position keep their defaults. The tests count on
  // those defaults to put the rectangle in the middle of its parent.
  static Ref<UiRect> Element(const std::string& name, const Ref<SceneObject>& parent,
                             glm::vec2 size) {
    const Ref<UiRect> rect = SceneObject::Create(name, parent.Get())->AddComponent<UiRect>();
    rect->set_sizeDelta(size);
    return rect;
  }

  Ref<SceneObject> canvas_;
};

// Two touches with different ids must each keep hold of their own slider while both move in the
// same frame.
TEST_F(UiControlsTest, TwoFingersDragTwoSlidersAtOnce) {
  std::vector<Ref<Slider>> sliders;
  std::vector<float> heard;
  // The sliders sit at y -100 and 100, which is 260 and 460 on the screen, and both span x 540 to
  // 740.
  for (float y : {-100.0f, 100.0f}) {
    const Ref<UiRect> rect = Element("Slider", canvas_, {200, 40});
    rect->set_anchoredPosition({0, y});
    rect->Owner()->AddComponent<Image>();
    const Ref<Slider> slider = rect->Owner()->AddComponent<Slider>();
    // Both sliders write into one list, so it also records the order in which the two fingers were
    // served.
    slider->onValueChanged->AddListener([&](float value) { heard.push_back(value); });
    sliders.push_back(slider);
  }
  Step();
  Input::Press(1, {640, 260});
  Input::Press(2, {640, 460});
  Step();
  EXPECT_EQ(Input::get_touchCount(), 2);
  EXPECT_FLOAT_EQ(sliders[0]->get_value(), 0.5f);
  EXPECT_FLOAT_EQ(sliders[1]->get_value(), 0.5f);
  // The value follows the pointer's place along the 200 wide slider: (590 - 540) / 200 = 0.25, and
  // x 740 is the far end, 1.
  Input::Move(1, {590, 260});
  Input::Move(2, {740, 460});
  Step();
  EXPECT_FLOAT_EQ(sliders[0]->get_value(), 0.25f);
  EXPECT_FLOAT_EQ(sliders[1]->get_value(), 1.0f);
  EXPECT_EQ(Input::GetTouch(0)->phase, TouchPhase::Moved);
  Input::Release(1, {590, 260});
  Input::Release(2, {740, 460});
  Step(2);
  EXPECT_EQ(Input::get_touchCount(), 0);
  // Four entries and no more: the releases happen where the last moves ended, so they change no
  // value and raise no event.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.5f, 0.25f, 1.0f}));
}

TEST_F(UiControlsTest, MasksAndFadeGroupsDecideWhatIsHitAndHowItShows) {
  const Ref<UiRect> window = Element("Window", canvas_, {100, 100});
  window->Owner()->AddComponent<Image>()->color = {0, 0, 0, 1};
  window->Owner()->AddComponent<Mask>();
  // Wide covers x 440 to 840 but its masked parent only 590 to 690, so x 800 lies inside the child
  // and outside the mask.
  const Ref<UiRect> wide = Element("Wide", window->Owner(), {400, 50});
  wide->Owner()->AddComponent<Image>()->color = {1, 1, 1, 1};

  // Gives the name of the frontmost object hit, or an empty string when nothing is, so that hits
  // and misses compare alike.
  const auto top = [](glm::vec2 at) {
    const Ref<RaycastResult> hit = EventSystem::FindFirstRaycast(EventSystem::RaycastAll(at));
    return hit ? hit->gameObject->Name() : std::string();
  };
  EXPECT_EQ(top({640, 360}), "Wide");
  EXPECT_EQ(top({800, 360}), "") << "the mask hides the part outside it";
  Ref<Texture> shot = backend_->Capture();
  EXPECT_EQ(shot->GetPixel(640, 360), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(shot->GetPixel(800, 360), glm::vec4(0, 0, 0, 1)) << "nor is it drawn";

  const Ref<FadeGroup> fade = window->Owner()->AddComponent<FadeGroup>();
  fade->alpha = 0.5f;
  // The fade group sits on the window but counts for its child too: neither of them stops a
  // raycast now, and the same point that gave Wide gives nothing.
  fade->blocksRaycasts = false;
  EXPECT_EQ(top({640, 360}), "");
  shot = backend_->Capture();
  // White at half alpha over black gives 0.5; the window behind it is black as well, so its own
  // fading does not disturb the sum.
  EXPECT_NEAR(shot->GetPixel(640, 360).r, 0.5f, 0.01f);
}

TEST_F(UiControlsTest, ACameraCanvasConvertsAsTheOverlayDoes) {
  const Ref<SceneObject> eye = SceneObject::Create("UICamera");
  eye->GetTransform()->SetLocalPosition({50, 20, -10});
  const Ref<Camera> camera = eye->AddComponent<Camera>();
  // The size is half the height seen: 7.2 world units fill 720 pixels, so one unit is 100 pixels.
  camera->orthographicSize = 3.6f;
  EXPECT_EQ(camera->WorldToScreenPoint({50, 20, 0}), glm::vec3(640, 360, 10));
  // The top right corner lies 640 and 360 pixels from the centre, or 6.4 and 3.6 units: 50 + 6.4 =
  // 56.4 and 20 + 3.6 = 23.6. The third number is the distance from the camera, so z is -10 + 10 =
  // 0.
  const glm::vec3 corner = camera->ScreenToWorldPoint({1280, 720, 10});
  EXPECT_NEAR(corner.x, 56.4f, 1e-4);
  EXPECT_NEAR(corner.y, 23.6f, 1e-4);
  EXPECT_NEAR(corner.z, 0, 1e-4);
  EXPECT_EQ(camera->WorldToViewportPoint({50, 20, 0}), glm::vec3(0.5f, 0.5f, 10));

  canvas_->GetComponent<Canvas>()->worldCamera = camera;
  const Ref<UiRect> box = Element("Box", canvas_, {200, 100});
  box->set_anchoredPosition({100, 0});
  Step();
  glm::vec2 local;
  // The box's centre is at (740, 360) on the screen, so (840, 410) is 100 right and 50 up of it.
  // The answer is in canvas units, not in the camera's world units, just as without a camera.
  ASSERT_TRUE(UiRectUtility::ScreenPointToLocalPointInRectangle(box, {840, 410}, camera, local));
  EXPECT_NEAR(local.x, 100, 1e-3);
  EXPECT_NEAR(local.y, 50, 1e-3);
  EXPECT_TRUE(UiRectUtility::RectangleContainsScreenPoint(box, {740, 360}, camera));
  // The box spans x 640 to 840, which leaves 500 well outside.
  EXPECT_FALSE(UiRectUtility::RectangleContainsScreenPoint(box, {500, 360}, camera));
}

// The list asks getObject for a cell, names it through provideData and hands it to returnObject
// once it leaves the view. The pool here plays the owner of the spare cells, and counting the
// cells made shows whether they are used again.
TEST_F(UiControlsTest, ARecyclingListKeepsOnlyTheCellsInView) {
  const Ref<UiRect> view = Element("List", canvas_, {300, 200});
  view->Owner()->AddComponent<Image>();
  view->Owner()->AddComponent<Mask>();
  const Ref<UiRect> content = Element("Content", view->Owner(), {0, 0});
  const Ref<RecyclingList> list = view->Owner()->AddComponent<RecyclingList>();
  list->content = content;
  list->horizontal = false;
  list->totalCount = 100;
  std::vector<Ref<Transform>> pool;
  int made = 0;
  // Takes a spare cell before making one, and must switch it on again because returnObject
  // switched it off. The index is ignored, as any cell can show any row. New cells start under the
  // view, and the paths looked up below show that the list moves them into its content.
  list->getObject = [&](int) -> Ref<Transform> {
    if (!pool.empty()) {
      Ref<Transform> cell = pool.back();
      pool.pop_back();
      cell->Owner()->SetActive(true);
      return cell;
    }
    ++made;
    return Element("Cell", view->Owner(), {300, 40});
  };
  list->returnObject = [&](Ref<Transform> cell) {
    cell->Owner()->SetActive(false);
    pool.push_back(cell);
  };
  // A reused cell still bears the name of its last row, so the name is written anew whenever data
  // is provided. Index 0 becomes Cell_1.
  list->provideData = [](Ref<Transform> cell, int index) {
    cell->Owner()->SetName("Cell_" + std::to_string(index + 1));
  };
  list->RefillCells(0);
  // The view is 200 high and a cell 40, so five fit exactly.
  EXPECT_EQ(list->VisibleCellCount(), 5);
  EXPECT_TRUE(content->Owner()->FindChild("Cell_5"));

  list->ScrollToCellWithinTime(50, 0.5f);
  Step(40);
  EXPECT_EQ(list->VisibleCellCount(), 5);
  // Index 50 is Cell_51, now the first in view.
  EXPECT_TRUE(SceneObject::Find("/Canvas/List/Content/Cell_51"));
  EXPECT_FALSE(SceneObject::Find("/Canvas/List/Content/Cell_1"));
  // Five cells fill the view and two more may be needed while rows come and go during the scroll.
  // Without reuse, passing fifty rows would make far more.
  EXPECT_LE(made, 7) << "cells that left the view served again";

  // A drag up moves the list on by the distance dragged.
  Input::Press(0, {640, 360});
  Step();
  // The pointer travels 80 in steps of 10, the height of two cells. Cell_51 is out of view after
  // 40 and Cell_53 stays until 120, so the result holds even if the first step is spent on
  // starting the drag.
  for (int y = 370; y <= 440; y += 10) {
    Input::Move(0, {640, static_cast<float>(y)});
    Step();
  }
  Input::Release(0, {640, 440});
  Step(2);
  EXPECT_TRUE(SceneObject::Find("/Canvas/List/Content/Cell_53"));
  EXPECT_FALSE(SceneObject::Find("/Canvas/List/Content/Cell_51"));
}

TEST_F(UiControlsTest, BoxesThatBeginToTouchTellEachOtherOnce) {
  struct Listener : ContactHandler2D {
    std::vector<std::string> met;
    void OnContactBegin2D(const Ref<SceneObject>& other) override { met.push_back(other->Name()); }
  };
  const Ref<SceneObject> hero = SceneObject::Create("Hero");
  hero->AddComponent<BoxCollider2D>()->size = {10, 10};
  const Ref<Listener> heard = hero->AddComponent<Listener>();
  const Ref<SceneObject> rock = SceneObject::Create("Rock");
  rock->AddComponent<BoxCollider2D>()->size = {10, 10};
  // The hero's box spans x -5 to 5 and the rock's 25 to 35, so they begin apart.
  rock->GetTransform()->SetLocalPosition({30, 0, 0});
  Step(2);
  EXPECT_TRUE(heard->met.empty());
  // At 25 the hero spans 20 to 30 and overlaps the rock by 5. Three frames of lasting contact must
  // still give one call.
  hero->GetTransform()->SetLocalPosition({25, 0, 0});
  Step(3);
  EXPECT_EQ(heard->met, std::vector<std::string>{"Rock"});
  // A frame spent apart ends the first contact. Without it the return would merely continue that
  // contact, and the last check would say nothing about the destroyed rock.
  hero->GetTransform()->SetLocalPosition({0, 0, 0});
  Step();
  hero->GetTransform()->SetLocalPosition({25, 0, 0});
  rock->Destroy();
  Step(2);
  EXPECT_EQ(heard->met, std::vector<std::string>{"Rock"}) << "a destroyed box touches nothing";
}

TEST_F(UiControlsTest, MaterialsFilterACachedCopy) {
  const Bytes rgba{200, 40, 40, 255};
  const Ref<Sprite> sprite = Sprite::FromPixels(1, 1, rgba, "dot");
  const Ref<Material> grey = Material::Builtin("Material/GrayImage");
  // The counter is shared by the process, so the test compares it with its value at the start.
  const int made = FilteredTexturesMade();
  const glm::vec4 g = FilteredTexture(sprite->GetTexture(), grey.Get()).GetPixel(0, 0);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  // The same texture and material as before: this must be served from the cache, hence one new
  // copy and not two.
  FilteredTexture(sprite->GetTexture(), grey.Get());
  EXPECT_EQ(FilteredTexturesMade(), made + 1);

  // Works on a copy, so the built-in material keeps its parameters for its other users.
  const Ref<Material> adjust = Material::Copy(Material::Builtin("Material/ChangeColor_HSBC"));
  adjust->SetFloat("_Hue", 1.0f);
  const glm::vec4 same = FilteredTexture(sprite->GetTexture(), adjust.Get()).GetPixel(0, 0);
  EXPECT_NEAR(same.r, 200 / 255.0f, 0.01f) << "neutral parameters change nothing";
  EXPECT_NEAR(same.g, 40 / 255.0f, 0.01f);
  // The same material object has already been used with other values. A cache that looked at the
  // object alone would hand back the red pixel here.
  adjust->SetFloat("_Saturation", 0.0f);
  const glm::vec4 flat = FilteredTexture(sprite->GetTexture(), adjust.Get()).GetPixel(0, 0);
  EXPECT_NEAR(flat.r, flat.b, 0.01f);
  EXPECT_FALSE(Material::Builtin("Material/Unknown"));
}

}  // namespace
}  // namespace Engine
