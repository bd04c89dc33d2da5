/*
 * Checks the wrapper that plays, freezes and listens to an animator. A wrapper comes from the
 * manager, gets a callback, and then plants an event at the end of a clip; stepping the engine
 * past that point calls back with the clip's frame count. Events sit on the clip, which several
 * wrappers share, so the tests also count them to make sure that sharing does not add duplicates.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "game/scene/animator_manager.h"
#include "game/scene/farm_animator_controller.h"
#include "support/engine_fixture.h"

namespace {

// The built-in test machine: "idle" and "fast" play "Blink" (0.5 s at 60 per second, looping),
// "once" plays "Rise" (1 s at 30 per second).
class AnimatorWrapperTest : public EngineTest {
 protected:
  // Clips carry their events for as long as they are loaded: each test loads its own.
  void SetUp() override {
    EngineTest::SetUp();
    // An event left on a clip by an earlier test would upset the counts from EventsOn.
    Engine::Resources::UnloadUnusedAssets();
  }

  // Makes an object with a child and an animator on the built-in test machine, ready for the
  // manager to wrap.
  Ref<Engine::SceneObject> Animated(const std::string& name) {
    const Ref<Engine::SceneObject> object = Engine::SceneObject::Create(name);
    Engine::SceneObject::Create("Light", object.Get());
    object->AddComponent<Engine::Animator>()->set_runtimeAnimatorController(
        Engine::Resources::Load<Engine::AnimatorController>("Test/Blinker"));
    return object;
  }

  // The callback is added before any event is planted, because AddAnimationEvent does nothing
  // without one. It keeps a reference to the frames, so the vector must outlive the last step in
  // which the wrapper can call back.
  Ref<FarmAnimatorController> Wrapped(const std::string& name, std::vector<int>& frames) {
    const Ref<FarmAnimatorController> wrapper =
        AnimatorManager::One()->CreatAnimator(Animated(name)->GetTransform());
    wrapper->AddFrameEventCallBack([&frames](int frame) { frames.push_back(frame); });
    return wrapper;
  }

  // Returns -1 for a clip the wrapper does not have, so that a wrong name is not mistaken for a
  // clip without events.
  static int EventsOn(const Ref<FarmAnimatorController>& wrapper, const std::string& clip) {
    for (const Ref<Engine::AnimationClip>& each : wrapper->clips) {
      if (each->get_name() == clip) return static_cast<int>(each->get_events().size());
    }
    return -1;
  }
};

TEST_F(AnimatorWrapperTest, PlantsAnEndOfClipEventThatCallsBackWithItsFrame) {
  std::vector<int> frames;
  const Ref<FarmAnimatorController> wrapper = Wrapped("Blinker", frames);
  // Length times rate: 0.5 s x 60 and 1 s x 30 both give 30 frames. An unknown clip gives 0.
  EXPECT_EQ(wrapper->GetAnimationTotalFrame("Blink"), 30);
  EXPECT_EQ(wrapper->GetAnimationTotalFrame("Rise"), 30);
  EXPECT_EQ(wrapper->GetAnimationTotalFrame("Nothing"), 0);

  // Frame 0 stands for the end of the clip, here frame 30 at 0.5 s.
  wrapper->AddAnimationEvent("Blink", 0);
  ASSERT_TRUE(wrapper->FrameEvent);
  EXPECT_FLOAT_EQ(wrapper->FrameEvent->time, 0.5f);
  EXPECT_EQ(wrapper->FrameEvent->intParameter, 30);
  EXPECT_EQ(wrapper->FrameEvent->functionName, "FrameEventCallBack");
  // An unknown clip is not recorded, so the list keeps its one name.
  wrapper->AddAnimationEvent("Nothing", 0);
  EXPECT_EQ(wrapper->animationEventClipName.size(), 1u);

  wrapper->Play("idle", 1, 60, 1);
  // One pass takes 30 steps; the extra step carries the animator over the end, where the event
  // fires.
  Step(31);
  EXPECT_EQ(frames, std::vector<int>{30});
  Step(30);
  EXPECT_EQ(frames, (std::vector<int>{30, 30})) << "a looping clip calls back every pass";
}

TEST_F(AnimatorWrapperTest, WithoutACallbackNothingIsPlantedAndEventsAreReported) {
  const Ref<FarmAnimatorController> wrapper =
      AnimatorManager::One()->CreatAnimator(Animated("Quiet")->GetTransform());
  const int before = EventsOn(wrapper, "Blink");
  wrapper->AddAnimationEvent("Blink", 0);
  EXPECT_EQ(EventsOn(wrapper, "Blink"), before);
  EXPECT_EQ(Lines(Engine::LogType::Warning), std::vector<std::string>{"EventCallBack null"});
  // Called directly, as a planted event would do; without a callback the wrapper logs its object's
  // name.
  wrapper->FrameEventCallBack(3);
  EXPECT_EQ(Lines(Engine::LogType::Warning).back(), "Quiet  FrameEventCallBack null");

  // An object without an animator gets an empty wrapper and a warning.
  EXPECT_FALSE(
      AnimatorManager::One()->CreatAnimator(Engine::SceneObject::Create("Still")->GetTransform()));
  EXPECT_EQ(Lines(Engine::LogType::Warning).back(), "animatorT null！！！");
}

TEST_F(AnimatorWrapperTest, WrappersSharingAClipShareOneEventEvenAfterTheRecordIsForgotten) {
  std::vector<int> first, second, third;
  const Ref<FarmAnimatorController> a = Wrapped("A", first);
  const Ref<FarmAnimatorController> b = Wrapped("B", second);
  a->AddAnimationEvent("Blink", 0);
  b->AddAnimationEvent("Blink", 0);
  EXPECT_EQ(EventsOn(a, "Blink"), 1);

  // The first wrapper's end makes the manager forget the clip; the event stays on the clip.
  a->Owner()->Destroy();
  EXPECT_EQ(AnimatorManager::One()->AnimationEventDic.count(b->clips[0]), 0u);
  const Ref<FarmAnimatorController> c = Wrapped("C", third);
  // The manager has no record left, so the duplicate can be noticed just by looking at the events
  // on the clip itself.
  c->AddAnimationEvent("Blink", 0);
  EXPECT_EQ(EventsOn(c, "Blink"), 1) << "the clip already carries that event";

  b->Play("idle", 1, 60, 1);
  c->Play("idle", 1, 60, 1);
  Step(31);
  // A second event on the shared clip would show here as 30 twice in one pass.
  EXPECT_EQ(second, std::vector<int>{30});
  EXPECT_EQ(third, std::vector<int>{30});
}

TEST_F(AnimatorWrapperTest, PlaysAndFreezesStatesAtFrames) {
  std::vector<int> frames;
  const Ref<FarmAnimatorController> wrapper = Wrapped("Poser", frames);
  const Ref<Engine::Animator> animator = wrapper->animator;
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* state;
    float normalized;
    bool enabled;
  };
  // The cases run in order on one animator, so each freeze follows an earlier state. Stop counts
  // frames from 1: frame 31 of 60 is (31 - 1) / 60 = 0.5, and frame 1 is 0.
  const std::vector<Case> cases = {
      {"play from the start", [&] { wrapper->Play("fast", 1, 60, 1); }, "fast", 0, true},
      {"freeze the first pose", [&] { wrapper->Stop("idle", 1, 60); }, "idle", 0, false},
      {"a fraction of the length", [&] { wrapper->Stop("idle", 31, 60); }, "idle", 0.5f, false},
  };
  for (const Case& each : cases) {
    each.act();
    EXPECT_EQ(wrapper->StateName, each.state) << each.what;
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0)->IsName(each.state)) << each.what;
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0)->normalizedTime, each.normalized, 1e-5)
        << each.what;
    EXPECT_EQ(animator->IsEnabled(), each.enabled) << each.what;
  }
  // The last case left the animator disabled, and Play without arguments has to switch it on
  // again.
  wrapper->Play();
  EXPECT_TRUE(animator->IsEnabled());

  // `GoAndStop` names a clip and plays the state of the same name, by the clip's own frames.
  const Ref<Engine::AnimationClip> blink = wrapper->clips[0];
  std::vector<Engine::AnimatorController::State> states(1);
  states[0].name = "Blink";
  states[0].clip = blink;
  animator->set_runtimeAnimatorController(
      New<Engine::AnimatorController>("ByClip", Bytes{}, states, 0));
  // The controller was replaced behind the wrapper's back, so the animator is handed over again
  // before the new state is used.
  wrapper->SetAnimator(animator);
  // Here the frame is not counted from 1: 15 of the 30 frames of "Blink" is exactly 0.5.
  wrapper->GoAndStop("Blink", 15);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0)->normalizedTime, 0.5f, 1e-5);
  EXPECT_FALSE(animator->IsEnabled());
  // An unknown clip leaves the animator frozen as it was.
  wrapper->GoAndStop("Missing", 15);
  EXPECT_FALSE(animator->IsEnabled());
}

}  // namespace
