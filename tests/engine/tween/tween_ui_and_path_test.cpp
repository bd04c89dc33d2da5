/*
 * Checks tweens on UI components, the geometry of paths, and paths that play as components beside
 * a visual manager. A path component starts its own tween on its first frame, and the manager
 * pauses or kills that tween when the object is hidden, so these cases step once before they touch
 * the tween. Destroying an object must take its tweens along without completing them or logging
 * errors.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tween_ui.h"
#include "engine/tween/tween_visual_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "support/engine_fixture.h"

namespace {

using Engine::Ease;
using Engine::SceneObject;
using Engine::TweenUi;

constexpr double kFrame = 0.125;

class TweenUiAndPathTest : public EngineTest {};

TEST_F(TweenUiAndPathTest, TweensUiElementsAndEndsQuietlyWithThem) {
  const Ref<SceneObject> panel = SceneObject::Create("Panel");
  const Ref<Engine::UiRect> rect = panel->AddComponent<Engine::UiRect>();
  rect->set_sizeDelta({100, 100});
  const Ref<Engine::FadeGroup> group = panel->AddComponent<Engine::FadeGroup>();
  const Ref<Engine::Image> image = panel->AddComponent<Engine::Image>();
  // Set before the fade is made, so that it runs from 0 to 1; the other tweens start from the
  // components' present values.
  group->alpha = 0;
  TweenUi::Fade(*group, 1, 1)->SetEase(Ease::Linear);
  TweenUi::FadeGraphic(*image, 0.5f, 1)->SetEase(Ease::Linear);
  TweenUi::AnchorPosTo(*rect, {100, -40}, 1)->SetEase(Ease::Linear);
  TweenUi::SizeDeltaTo(*rect, {10, 20}, 1)->SetEase(Ease::Linear);
  TweenUi::FillAmountTo(*image, 0, 1)->SetEase(Ease::Linear);
  Step(4, kFrame);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  // Alpha goes from 1 to 0.5, so half way is 0.75. The fill goes from 1 to 0 and reads 0.5.
  EXPECT_NEAR(image->color.a, 0.75f, 1e-4f);
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4f);
  EXPECT_NEAR(rect->get_anchoredPosition().x, 50, 1e-3f);
  EXPECT_EQ(rect->get_sizeDelta(), glm::vec2(55, 60));  // half way from (100, 100)
  int completed = 0;
  TweenUi::ColorTo(*image, {1, 0, 0, 1}, 1)->OnComplete([&] { ++completed; });
  panel->Destroy();
  // Twelve frames are 1.5 seconds, longer than any of these tweens, so a surviving one would have
  // completed by now.
  Step(12, kFrame);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 0);
  // A setter that throws on a missing component would leave an error line here, so an empty log
  // shows that none was called after the destroy.
  EXPECT_TRUE(Lines(Engine::LogType::Error).empty());
}

TEST_F(TweenUiAndPathTest, PathsGoThroughTheirPoints) {
  const std::vector<glm::vec3> points = {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}};
  // A linear path divides its share by length: the legs are 3 and 1 long, so 0.5 is 2 units along
  // the first leg, not the middle point.
  EXPECT_EQ(Engine::TweenPath::PointAt(points, Engine::PathType::Linear, 0.5f), glm::vec3(2, 0, 0));
  EXPECT_EQ(Engine::TweenPath::PointAt(points, Engine::PathType::Linear, 1.0f), glm::vec3(3, 1, 0));
  // The curved path divides its share evenly by points instead: with three points, 0.5 falls
  // exactly on the second, index 0.5 * 2 = 1.
  for (const float share : {0.0f, 0.5f, 1.0f}) {
    const glm::vec3 at = Engine::TweenPath::PointAt(points, Engine::PathType::CatmullRom, share);
    EXPECT_NEAR(glm::distance(at, points[static_cast<size_t>(share * 2)]), 0, 1e-5f);
  }
  // An empty path gives the origin instead of reading a point that is not there.
  EXPECT_EQ(Engine::TweenPath::PointAt({}, Engine::PathType::CatmullRom, 0.3f), glm::vec3(0));
  // A path of no scene object has nothing to move, and would never be let go of.
  EXPECT_THROW(New<Engine::TweenPath>()->DoPlay(), InvalidOperationError);
}

TEST_F(TweenUiAndPathTest, APathPlaysOnItsFirstFramePausesWhileHiddenAndEndsWithItsObject) {
  const Ref<SceneObject> boat = SceneObject::Create("Boat");
  boat->GetTransform()->SetLocalPosition({10, 0, 0});
  const Ref<Engine::TweenPath> path = boat->AddComponent<Engine::TweenPath>();
  path->waypoints = {{4, 0, 0}, {4, 4, 0}};
  // Waypoints count from the boat's place at (10, 0, 0), so the path runs through (14, 0, 0) to
  // (14, 4, 0): two legs of 4 units.
  path->isRelative = true;
  path->easeType = Ease::Linear;
  path->duration = 2;
  // In this mode the boat turns about z to follow its leg, which the angle check below depends on.
  path->pathMode = Engine::PathMode::Sidescroller2D;
  boat->AddComponent<Engine::TweenVisualManager>();
  // The path starts on the first frame and moves in it: 5 frames are a quarter of 8 units.
  Step(5, kFrame);
  // Five frames are 0.625 of 2 seconds, or 0.3125 of the 8 units: 2.5 past the start at 10.
  EXPECT_NEAR(boat->GetTransform()->LocalPosition().x, 12.5f, 1e-3f);

  boat->SetActive(false);
  Step(4, kFrame);
  EXPECT_NEAR(boat->GetTransform()->LocalPosition().x, 12.5f, 1e-3f);
  EXPECT_FALSE(path->GetTween()->IsPlaying());
  boat->SetActive(true);
  // The pause used up no path time: 1.375 seconds, or 11 frames, remain, and 12 are enough to
  // reach the end.
  Step(12, kFrame);
  EXPECT_NEAR(glm::distance(boat->GetTransform()->LocalPosition(), glm::vec3(14, 4, 0)), 0, 1e-3f);
  // The last leg goes up: the boat faces up.
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(boat->GetTransform()->LocalRotation()).z), 90, 1e-2f);
  // Once the path has finished, the component no longer gives out a tween.
  EXPECT_FALSE(path->GetTween());

  // Played again so that the destroy meets a running tween, not one that has already ended.
  path->DoPlay();
  boat->Destroy();
  Step(4, kFrame);
  EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 0);
  EXPECT_TRUE(Lines(Engine::LogType::Error).empty());
}

// The engine that ran before this one ended with a manager: this engine's managers still look.
TEST_F(TweenUiAndPathTest, AHiddenPathPausesInTheEngineAfterOneThatEndedWithAManager) {
  SceneObject::Create("Earlier")->AddComponent<Engine::TweenVisualManager>();
  // The frame lets the first engine's manager run before the restart ends it.
  Step();
  RestartEngine();

  const Ref<SceneObject> boat = SceneObject::Create("Boat");
  const Ref<Engine::TweenPath> path = boat->AddComponent<Engine::TweenPath>();
  path->waypoints = {{4, 0, 0}};
  path->duration = 2;
  boat->AddComponent<Engine::TweenVisualManager>();
  Step(1, kFrame);
  boat->SetActive(false);
  Step(1, kFrame);
  // The tween must still exist, which tells a pause from a kill; the assert also stops the test
  // before an empty reference is used.
  ASSERT_TRUE(path->GetTween());
  EXPECT_FALSE(path->GetTween()->IsPlaying());
}

// A hidden object's path is killed, and the kill's callback destroys other managed objects and
// makes a new one, inside the managers' own walk.
TEST_F(TweenUiAndPathTest, CallbacksOfAHiddenPathMayDestroyAndMakeManagedObjects) {
  std::vector<Ref<SceneObject>> boats;
  for (int i = 0; i < 3; ++i) {
    boats.push_back(SceneObject::Create("Boat"));
    const Ref<Engine::TweenPath> path = boats.back()->AddComponent<Engine::TweenPath>();
    path->waypoints = {{1, 0, 0}};
    // Far longer than the three frames stepped here, so a missing tween at the end can only come
    // from the kill.
    path->duration = 10;
    boats.back()->AddComponent<Engine::TweenVisualManager>()->onHide = Engine::VisualOnHide::Kill;
  }
  Step(1, kFrame);
  // Attached after a frame has run, since the path has no tween to take the callback before that.
  // The lambda holds boats by reference, so the vector must outlive the tween.
  boats[0]->GetComponent<Engine::TweenPath>()->GetTween()->OnKill([&] {
    boats[1]->Destroy();
    boats[2]->Destroy();
    SceneObject::Create("Late")->AddComponent<Engine::TweenVisualManager>();
  });
  boats[0]->SetActive(false);
  // The first frame changes the set of managers during the walk, and the second walks what is
  // left, including the late one.
  Step(2, kFrame);
  EXPECT_FALSE(boats[0]->GetComponent<Engine::TweenPath>()->GetTween());
  EXPECT_TRUE(Lines(Engine::LogType::Error).empty());
}

}  // namespace
