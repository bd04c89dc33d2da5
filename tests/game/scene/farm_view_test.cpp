/*
 * Drives the farm view and the shake trigger with simulated input, then reads back the public
 * state of the objects under test. The view tests open the main-scene template on the game canvas,
 * and touches set through the input layer are followed by Step, which runs the frames that handle
 * them. Zoom is read from the picture's local scale, cover from its world corners. The shake tests
 * feed acceleration readings the same way and set the server clock by hand, so the cool-down
 * passes without waiting.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/facade/farm_application.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect_utility.h"
#include "game/scene/main_scene_view_bg_controller.h"
#include "game/scene/shake_manager.h"
#include "game/ui/prefabs_manager.h"
#include "scene_fixture.h"

namespace {

// The farm view on the default 1280 x 720 screen: a picture of 2000 x 1000 in a scroll view.
class FarmViewTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    const Ref<Engine::Template> view = Template("manapoolmainscene#MainSceneView");
    ASSERT_TRUE(view);
    view_ = PrefabsManager::One()->NewPanel(view, GameCanvas(), 1);
    Step();
    bg_ = view_->FindChild("BG")->GetComponent<MainSceneViewBGController>();
    ASSERT_TRUE(bg_);
  }

  float Scale() const { return bg_->rectTransform->LocalScale().x; }

  // Two fingers that start `from` pixels apart about the centre and end `to` apart.
  void Pinch(float from, float to, glm::vec2 centre = {640, 360}) {
    // Press and move need separate frames: the first fixes the starting distance, the second shows
    // the new one. The zoom changes by to / from, so 200 to 300 multiplies it by 1.5.
    Engine::Input::Press(0, centre - glm::vec2(from / 2, 0));
    Engine::Input::Press(1, centre + glm::vec2(from / 2, 0));
    Step();
    Engine::Input::Move(0, centre - glm::vec2(to / 2, 0));
    Engine::Input::Move(1, centre + glm::vec2(to / 2, 0));
    Step();
    Engine::Input::Release(0, centre - glm::vec2(to / 2, 0));
    Engine::Input::Release(1, centre + glm::vec2(to / 2, 0));
    Step(2);
  }

  // The picture still covers the whole screen.
  void ExpectCovered() {
    // Corner 0 is the lower left and corner 2 the upper right; half a pixel is allowed for
    // rounding.
    const auto corners = bg_->rectTransform->GetWorldCorners();
    EXPECT_LE(corners[0].x, 0.5f);
    EXPECT_LE(corners[0].y, 0.5f);
    EXPECT_GE(corners[2].x, 1279.5f);
    EXPECT_GE(corners[2].y, 719.5f);
  }

  Ref<Engine::SceneObject> view_;
  Ref<MainSceneViewBGController> bg_;
};

TEST_F(FarmViewTest, TheZoomLimitsCoverTheScreen) {
  EXPECT_EQ(bg_->maxScreenPos, glm::vec2(640, 360));
  EXPECT_FLOAT_EQ(bg_->scale_min, 0.8f);
  EXPECT_FLOAT_EQ(bg_->scale_max, 2.0f);
  EXPECT_EQ(bg_->initSize, glm::vec2(2000, 1000));

  // Other pictures: the covering scale rounded up to the next tenth.
  const struct {
    glm::vec2 size;
    float least;
  } cases[] = {
      {{2000, 1000}, 0.8f}, {{1280, 720}, 1.0f}, {{4000, 900}, 0.8f}, {{1000, 3000}, 1.3f}};
  // The larger of 1280 / width and 720 / height decides. 2000 x 1000 gives 0.64 and 0.72, so 0.8;
  // 1000 x 3000 gives 1.28 and 0.24, so 1.3; 1280 x 720 gives exactly 1 and stays there.
  for (const auto& each : cases) {
    bg_->rectTransform->set_sizeDelta(each.size);
    bg_->GetScaleSide();
    EXPECT_FLOAT_EQ(bg_->scale_min, each.least) << each.size.x << " x " << each.size.y;
  }
}

TEST_F(FarmViewTest, APinchZoomsWithinTheLimitsAndKeepsThePictureOnTheScreen) {
  Pinch(200, 300);
  EXPECT_NEAR(Scale(), 1.5f, 1e-4);
  // The zoom carries over from pinch to pinch: 1.5 x 3 is the 4.5 below, and the next pinch starts
  // from the capped 2, so 2 x 50 / 400 is 0.25.
  Pinch(100, 300);
  EXPECT_FLOAT_EQ(Scale(), 2.0f) << "4.5 stops at 2";
  // The off-centre point matters. A centred picture at scale 2 has its right edge at 2640;
  // shrinking it to 0.8 about x = 300 alone would bring that edge to 300 + 2340 x 0.4 = 1236,
  // short of 1280, so the position has to be corrected too.
  Pinch(400, 50, {300, 200});
  EXPECT_FLOAT_EQ(Scale(), 0.8f) << "0.25 stops at the covering scale";
  ExpectCovered();
  EXPECT_TRUE(bg_->scrollRect->IsEnabled()) << "one finger drags again";
}

TEST_F(FarmViewTest, APinchKeepsThePointBetweenTheFingersInPlace) {
  // The point of the picture under the fingers, as a fraction of the picture.
  const auto under = [this](glm::vec2 screen) {
    glm::vec2 local;
    Engine::UiRectUtility::ScreenPointToLocalPointInRectangle(bg_->rectTransform, screen, nullptr,
                                                              local);
    // The local point is measured from the pivot in unscaled units. Adding the pivot keeps the
    // fraction comparable after the pinch has moved it.
    return bg_->rectTransform->get_pivot() + local / bg_->initSize;
  };
  const glm::vec2 centre(900, 500);
  const glm::vec2 before = under(centre);
  Pinch(200, 260, centre);
  EXPECT_NEAR(Scale(), 1.3f, 1e-4);
  const glm::vec2 after = under(centre);
  EXPECT_NEAR(after.x, before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
  EXPECT_NEAR(bg_->rectTransform->get_pivot().x, before.x, 1e-3) << "the pivot is the pinch";
}

TEST_F(FarmViewTest, FingersOnOnePointOrThreeFingersDoNotZoom) {
  // The starting distance is zero, so to / from has no finite value. The zoom has to stay at 1
  // even when the fingers are 80 apart a frame later.
  Engine::Input::Press(0, {640, 360});
  Engine::Input::Press(1, {640, 360});
  Step();
  Engine::Input::Move(0, {600, 360});
  Engine::Input::Move(1, {680, 360});
  Step();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(std::isfinite(bg_->rectTransform->LocalPosition().x));
  EXPECT_FALSE(bg_->scrollRect->IsEnabled());
  Engine::Input::Press(2, {100, 100});
  Engine::Input::Move(0, {500, 360});
  Step();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(bg_->scrollRect->IsEnabled()) << "three fingers neither drag nor zoom";
}

TEST_F(FarmViewTest, TheFarmIsTheLastViewOnlyWhenNothingIsOpenOverIt) {
  EXPECT_TRUE(bg_->CheckIsLastView());
  // The name counts as well as the place: the same object under another name is not taken for the
  // farm view.
  view_->SetName("Farm");
  EXPECT_FALSE(bg_->CheckIsLastView());
  view_->SetName("MainSceneView");
  const Ref<Engine::SceneObject> panel =
      Engine::SceneObject::Create("Shop", GameCanvas()->Owner().Get());
  EXPECT_FALSE(bg_->CheckIsLastView());
  panel->Destroy();
  view_->Destroy();
  const Ref<MainSceneViewBGController> probe =
      Engine::SceneObject::Create("Probe")->AddComponent<MainSceneViewBGController>();
  EXPECT_FALSE(probe->CheckIsLastView()) << "an empty canvas";
}

class ShakeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The event is shared between tests and the callback captures this fixture, so TearDown has to
    // remove it again.
    Engine::Device::Vibrated.Add(buzz_);
  }
  void TearDown() override {
    Engine::Device::Vibrated.Remove(buzz_);
    EngineTest::TearDown();
  }

  void Reading(float y) {
    Engine::Input::SetAcceleration({0, y, -1});
    Step();
  }

  int buzzes_ = 0;
  Callback<void()> buzz_ = [this] { ++buzzes_; };
};

TEST_F(ShakeTest, OnlyARiseTriggersAndOnlyOncePerCoolDown) {
  const Ref<ShakeManager> shake = ShakeManager::One();
  EXPECT_TRUE(Engine::Input::get_gyroEnabled());
  int actions = 0;
  // A rise above 0.5 counts, and 3 seconds must pass between two shakes. The one at 1000 blocks
  // the rise at 1001; 1004 is 4 seconds on and passes.
  shake->BindShakeAction([&actions] { ++actions; }, true, 3, 0.5f);
  FarmApplication::One()->SetServerTime(1000);
  Reading(-0.9f);
  EXPECT_EQ(actions, 0) << "a fall by more than the threshold";
  Reading(0.2f);
  EXPECT_EQ(actions, 1) << "the first rise: nothing has happened before";
  EXPECT_EQ(buzzes_, 1);
  Reading(-0.5f);
  FarmApplication::One()->SetServerTime(1001);
  Reading(0.5f);
  EXPECT_EQ(actions, 1) << "a second later, within the cool-down";
  FarmApplication::One()->SetServerTime(1004);
  Reading(-0.5f);
  Reading(0.5f);
  EXPECT_EQ(actions, 2);

  shake->BindShakeAction(nullptr, false, 0, 0.5f);
  FarmApplication::One()->SetServerTime(1010);
  // The cool-down is over and the rise is 1.0, so the switch alone keeps the count at 2. The null
  // action must be tolerated too.
  Reading(-0.5f);
  Reading(0.5f);
  EXPECT_EQ(buzzes_, 2) << "no vibration once it is switched off";
}

}  // namespace
