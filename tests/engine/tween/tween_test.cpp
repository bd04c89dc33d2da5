/*
 * Runs tweens in fixed frames and checks the values, callback counts and active-tween totals they
 * leave. Making a tween only registers it; its value moves when Step runs frames, so callbacks and
 * settings are attached before the first step. Frame counts are chosen so that delays, loops and
 * ends fall on exact frames. The ease curves come last and are checked as plain functions, without
 * the fixture.
 */
#include <gmock/gmock.h>

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time.h"
#include "engine/tween/ease_factory.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tweens.h"
#include "engine/tween/virtual_tween.h"
#include "support/engine_fixture.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::SceneObject;
using Engine::Tweens;

// GoogleTest builds a new fixture for each test, so value is 0 again and earlier tests leave
// nothing in it.
class TweenTest : public EngineTest {
 protected:
  // A number tweened through a getter and a setter.
  Ref<Engine::Tweener> Number(float end, float duration) {
    // The lambdas hold the fixture's address, so the tween may call them only while the fixture
    // lives. Number tweens running together write the same field.
    return Tweens::To([this] { return value; }, [this](float next) { value = next; }, end,
                      duration);
  }

  float value = 0;
};

// Binary fractions, so that frame times add up exactly.
constexpr double kFrame = 0.125;

TEST_F(TweenTest, MovesAValueAlongItsCurveAndCompletesOnce) {
  int completed = 0;
  int killed = 0;
  const auto tween = Number(10, 1);
  tween->SetEase(Ease::Linear)->OnComplete([&] { ++completed; })->OnKill([&] { ++killed; });
  // Four frames are 0.5 of 1 second, so the linear value is 5. Eight more reach 1.5 seconds, where
  // it must hold at 10 instead of running on to 15.
  Step(4, kFrame);
  EXPECT_NEAR(value, 5, 1e-4);
  Step(8, kFrame);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completed, 1);
  // A tween that finishes by itself is also killed, so OnKill is heard without any call to Kill.
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, DelaysLoopsAndYoyos) {
  std::vector<float> seen;
  int steps = 0;
  // The delay takes 3 frames, and OnUpdate stays silent even on the frame that uses it up. Three
  // loops of 2 frames each then give the 6 updates.
  Number(1, 0.25)
      ->SetEase(Ease::Linear)
      ->SetDelay(0.375f)
      ->SetLoops(3, LoopType::Yoyo)
      ->OnStepComplete([&] { ++steps; })
      ->OnUpdate([&] { seen.push_back(value); });
  Step(3, kFrame);
  EXPECT_TRUE(seen.empty());
  Step(6, kFrame);
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_NEAR(seen[0], 0.5f, 1e-4);  // first loop, forwards
  EXPECT_NEAR(seen[1], 1.0f, 1e-4);
  EXPECT_NEAR(seen[2], 0.5f, 1e-4);  // second loop, backwards
  EXPECT_NEAR(seen[3], 0.0f, 1e-4);
  EXPECT_NEAR(seen[5], 1.0f, 1e-4);
  EXPECT_EQ(steps, 3);
}

TEST_F(TweenTest, IncrementalLoopsGoOnFromTheirEnd) {
  // Each loop lasts one frame and adds another 2, so the value goes 2, 4, 6.
  Number(2, 0.125)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Incremental);
  Step(3, kFrame);
  EXPECT_FLOAT_EQ(value, 6);
}

// The toast's timeline: fade in, the next toast, a rise, and the close.
TEST_F(TweenTest, SequencesRunTweensAndCallbacksOnOneTimeline) {
  std::vector<std::pair<std::string, double>> events;
  const auto mark = [&](const char* what) { events.emplace_back(what, Engine::Time::GameTime()); };
  const Ref<SceneObject> toast = SceneObject::Create("Toast");
  Engine::Transform& transform = *toast->GetTransform();
  // The delay shifts the whole timeline: the fade runs from 0.25 to 0.5 seconds, where "next"
  // falls, and the move from there to 2.0, where "close" falls.
  const auto sequence = Tweens::MakeSequence();
  transform.SetLocalPosition({0, -100, 0});
  sequence->Append(Number(1, 0.25)->SetEase(Ease::Linear))
      ->AppendCallback([&] { mark("next"); })
      ->Append(Engine::TweenShortcuts::LocalMoveTo(transform, {0, 200, 0}, 1.5f)
                   ->SetEase(Ease::InOutSine))
      ->AppendCallback([&] {
        mark("close");
        // The sequence must survive losing its move's target inside its own callback. The plain
        // reference transform must not be read after this.
        toast->Destroy();
      })
      ->SetDelay(0.25f);
  Step(4, kFrame);
  EXPECT_NEAR(value, 1, 1e-4);
  EXPECT_FLOAT_EQ(transform.LocalPosition().y, -100);
  Step(6, kFrame);
  // At 1.25 seconds the move has used 0.75 of its 1.5, where InOutSine gives 0.5: -100 + 0.5 * 300
  // = 50.
  EXPECT_NEAR(transform.LocalPosition().y, 50, 1);
  Step(10, kFrame);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "next");
  EXPECT_NEAR(events[0].second, 0.5, 1e-6);
  EXPECT_EQ(events[1].first, "close");
  EXPECT_NEAR(events[1].second, 2.0, 1e-6);
  EXPECT_FALSE(toast);
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenTest, ATweenOnADestroyedTargetEndsQuietly) {
  const Ref<SceneObject> object = SceneObject::Create("Mover");
  // One counter serves all three callbacks, so a stray call of any kind after the destroy shows.
  // The two counted before it are updates.
  int callbacks = 0;
  const auto tween = Engine::TweenShortcuts::ScaleUniformTo(*object->GetTransform(), 2, 1);
  tween->OnComplete([&] { ++callbacks; })->OnKill([&] { ++callbacks; })->OnUpdate([&] {
    ++callbacks;
  });
  Step(2, kFrame);
  EXPECT_EQ(callbacks, 2);
  object->Destroy();
  Step(20, kFrame);
  EXPECT_EQ(callbacks, 2);
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, CallbacksMayKillCreateAndDestroyAnything) {
  const Ref<SceneObject> object = SceneObject::Create("Target");
  Ref<Engine::Tween> made;
  const auto tween = Number(1, 1);
  tween->SetTarget(object)->OnUpdate([&] {
    // Without this guard the callback could make tweens again if it were called after the first
    // time.
    if (made) return;
    made = Number(5, 0.25);
    tween->Kill();
    object->Destroy();
    Tweens::KillAll();
    // Made after KillAll, so it is the one tween that survives the callback; its 0.25 seconds end
    // within the two frames stepped below.
    made = Number(5, 0.25)->SetEase(Ease::Linear);
  });
  Step(1, kFrame);
  EXPECT_FALSE(tween->IsActive());
  Step(2, kFrame);
  EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, AFailingSetterEndsOnlyItsOwnTween) {
  const auto failing =
      Tweens::To([] { return 0.0f; }, [](float) { throw MissingObjectError("gone"); }, 1, 1);
  Number(1, 0.25)->SetEase(Ease::Linear);
  Step(2, kFrame);
  EXPECT_FALSE(failing->IsActive());
  EXPECT_FLOAT_EQ(value, 1);
  // One line after two frames: the tween ends at its first throw and does not log again on the
  // next frame.
  EXPECT_EQ(Lines(Engine::LogType::Error).size(), 1u);
}

TEST_F(TweenTest, KillsByTargetAndIdAndDelayedCalls) {
  const Ref<SceneObject> object = SceneObject::Create("Target");
  Number(1, 1)->SetTarget(object);
  Number(1, 1)->SetId("fade");
  int called = 0;
  Engine::VirtualTween::DelayedCall(0.25f, [&] { ++called; });
  // Kill returns how many tweens it ended. The tween with only an id and the delayed call do not
  // match this target, so they live on.
  EXPECT_EQ(Tweens::Kill(object), 1);
  EXPECT_EQ(Tweens::KillById("fade"), 1);
  Step(1, kFrame);
  EXPECT_EQ(called, 0);
  Step(1, kFrame);
  EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, ASequenceTakesATweenOnce) {
  const auto tween = Number(1, 1);
  const auto sequence = Tweens::MakeSequence();
  sequence->Append(tween);
  // A tween already in one sequence is refused by another, and a sequence cannot contain itself.
  EXPECT_THROW(Tweens::MakeSequence()->Append(tween), ArgumentError);
  EXPECT_THROW(sequence->Append(sequence), ArgumentError);
}

// A tween still playing when the engine stops belongs to the scene that went: the next engine
// never moves it, and it hears no kill.
TEST_F(TweenTest, TheEnginesStopEndsEveryTweenQuietly) {
  int killed = 0;
  Number(10, 1)->SetEase(Ease::Linear)->OnKill([&] { ++killed; });
  Step(2, kFrame);
  const float before = value;
  RestartEngine();
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
  // This second tween shows that the new engine does move tweens, so the old value standing still
  // means its tween is gone.
  float other = 0;
  Tweens::To([&] { return other; }, [&](float next) { other = next; }, 1, 0.25f);
  Step(4, kFrame);
  EXPECT_FLOAT_EQ(value, before);
  EXPECT_FLOAT_EQ(other, 1);
  EXPECT_EQ(killed, 0);
}

TEST(EaseFactory, CurvesRunFromZeroToOne) {
  // The loop relies on the Ease values running without gaps from 0 to InOutBounce; a curve placed
  // after that one would not be covered.
  for (int ease = 0; ease <= static_cast<int>(Ease::InOutBounce); ++ease) {
    const auto curve = static_cast<Ease>(ease);
    EXPECT_NEAR(Engine::EaseFactory::Evaluate(curve, 0), 0, 1e-5) << ease;
    EXPECT_NEAR(Engine::EaseFactory::Evaluate(curve, 1), 1, 1e-5) << ease;
  }
  EXPECT_NEAR(Engine::EaseFactory::Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(Engine::EaseFactory::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
  EXPECT_NEAR(Engine::EaseFactory::Evaluate(Ease::InCubic, 0.5f), 0.125f, 1e-6);
  // Curves may leave the range 0 to 1 between their ends, so a setter can receive values beyond
  // the tween's start or end.
  EXPECT_LT(Engine::EaseFactory::Evaluate(Ease::InBack, 0.2f), 0);
  EXPECT_GT(Engine::EaseFactory::Evaluate(Ease::OutElastic, 0.1f), 1);
}

}  // namespace
