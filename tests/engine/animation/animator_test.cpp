/*
 * Checks animation through the machine "Test/Blinker": curves, frame events, jumps to a state, and
 * the refusal of damaged files. Each animated object has a probe that collects the numbers of its
 * frame events and a child named Light that the curves change. A frame lasts 0.125 seconds and the
 * blink clip 0.5, so four frames make one pass. The clip is shared, so an event added to it
 * reaches all animators that play it.
 */
#include <gmock/gmock.h>

#include "assets/probe_component.h"
#include "content_test.h"
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/scene/transform.h"

namespace {

using Engine::AnimationClip;
using Engine::Animator;
using Engine::AnimatorController;
using Engine::Resources;
using Engine::SceneObject;
using testing::ElementsAre;

class AnimatorTest : public ContentTest {
 protected:
  // An object with a probe and an animator playing the built-in "Test/Blinker" machine.
  Ref<Animator> Animated(const std::string& name) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->AddComponent<ProbeComponent>();
    SceneObject::Create("Light", object.Get());
    const Ref<Animator> animator = object->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(Resources::Load<AnimatorController>("Test/Blinker"));
    return animator;
  }

  static Ref<ProbeComponent> Probe(const Ref<Animator>& animator) {
    return animator->Owner()->GetComponent<ProbeComponent>();
  }

  // The clip of 0.5 seconds at 60 frames a second with an event on its last frame (30).
  static Ref<AnimationClip> Blink() {
    const Ref<AnimationClip> clip = Resources::Load<AnimationClip>("Test/Blink");
    // The loaded clip may already carry the event from an earlier call. Adding it twice would make
    // the probe note 30 twice in each pass.
    if (clip->get_events().empty()) {
      const Ref<Engine::AnimationEvent> event = New<Engine::AnimationEvent>();
      event->time = 0.5f;
      event->functionName = "FrameEventCallBack";
      event->intParameter = 30;
      clip->AddEvent(event);
    }
    return clip;
  }
};

// An eighth of a second is exact in binary, so four frames add up to 0.5 without rounding and land
// on the clip's end.
constexpr double kFrame = 0.125;

TEST_F(AnimatorTest, CurvesMoveTheSubtreeAndLoop) {
  const Ref<Animator> animator = Animated("A");
  const Ref<SceneObject> light = animator->Owner()->FindChild("Light");
  Step(1, kFrame);
  EXPECT_TRUE(light->IsActiveSelf());
  EXPECT_FLOAT_EQ(light->GetTransform()->LocalScale().x, 1.25f);
  Step(1, kFrame);
  EXPECT_FALSE(light->IsActiveSelf());
  Step(3, kFrame);
  EXPECT_TRUE(light->IsActiveSelf());
  // Five frames make 0.625 seconds, which is 1.25 times the clip's length. The whole part counts
  // finished loops and is not cut off.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0)->normalizedTime, 1.25f, 1e-5);
}

TEST_F(AnimatorTest, FrameEventsReachEveryAnimatorThatSharesTheClip) {
  Blink();
  const Ref<Animator> first = Animated("First");
  const Ref<Animator> second = Animated("Second");
  Step(4, kFrame);
  EXPECT_THAT(Probe(first)->frames, ElementsAre(30));
  EXPECT_THAT(Probe(second)->frames, ElementsAre(30));
  // The second pass reaches the last frame again, so the event fires once per loop.
  Step(4, kFrame);
  EXPECT_THAT(Probe(first)->frames, ElementsAre(30, 30));
  // The fast state plays the same clip twice as fast.
  second->Play("fast", 0, 0);
  // Two frames at double speed cover the 0.5 seconds of one pass, so a third event arrives.
  Step(2, kFrame);
  EXPECT_THAT(Probe(second)->frames, ElementsAre(30, 30, 30));
}

TEST_F(AnimatorTest, PlayAtANormalisedPositionAndFreezeByDisabling) {
  const Ref<Animator> animator = Animated("Riser");
  animator->Play("once", 0, 0.5f);
  // An update of zero seconds applies the new position without moving time. Halfway through the
  // clip the height is 15 of 30.
  animator->Update(0);
  EXPECT_FLOAT_EQ(animator->GetTransform()->LocalPosition().y, 15);
  // A disabled animator keeps its pose and its position in the clip.
  animator->SetEnabled(false);
  Step(4, kFrame);
  EXPECT_FLOAT_EQ(animator->GetTransform()->LocalPosition().y, 15);
  animator->SetEnabled(true);
  Step(8, kFrame);
  // The clip does not loop: it holds its last pose.
  EXPECT_FLOAT_EQ(animator->GetTransform()->LocalPosition().y, 30);
  // An unknown state gives a warning and no exception.
  animator->Play("nothing", 0, 0);
  EXPECT_FALSE(Lines(Engine::LogType::Warning).empty());
  EXPECT_FALSE(animator->HasState(0, "nothing"));
  EXPECT_TRUE(animator->HasState(0, "once"));
}

TEST_F(AnimatorTest, AnEventMayDestroyItsOwnObject) {
  Blink();
  const Ref<Animator> animator = Animated("Doomed");
  Probe(animator)->destroyOnEvent = true;
  // Taken before the steps, because the animator can no longer be asked for its owner once the
  // object is destroyed.
  const Ref<ProbeComponent> probe = Probe(animator);
  // Twelve frames would cover three passes, but the first event destroys the object, so one number
  // is noted.
  Step(12, kFrame);
  // Destroyed, so read through the pointer that the test holds.
  EXPECT_THAT(probe.Get()->frames, ElementsAre(30));
  // A reference tests false once its object is destroyed, even while the test still holds it.
  EXPECT_FALSE(animator);
}

TEST_F(AnimatorTest, DamagedClipsAndMachinesNameTheirFile) {
  // Each text breaks a rule of its own, among them a negative length, an unknown property, keys
  // out of time order (0.5 before 0.1), an event without a function, text cut off in the middle,
  // and a state whose clip does not exist.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"negative.clip.json", R"({"length": -1})"},
      {"endless.clip.json", R"({"length": 1e30})"},
      {"property.clip.json",
       R"({"length": 1, "curves": [{"property": "colour", "keys": [[0, 1]]}]})"},
      {"order.clip.json",
       R"({"length": 1, "curves": [{"property": "scale.x", "keys": [[0.5, 1], [0.1, 2]]}]})"},
      {"event.clip.json", R"({"length": 1, "events": [{"time": 0.5}]})"},
      {"truncated.clip.json", R"({"length": 1, "curv)"},
      {"noclip.controller.json", R"({"states": [{"name": "a", "clip": "missing"}]})"},
      {"nodefault.controller.json", R"({"states": [], "default": "x"})"},
  };
  // Loading now looks in the test's own folder, where the damaged files are written.
  Resources::SetRoot(scratch.Path());
  for (const auto& [file, text] : cases) {
    Write(file, text);
    // Assets are asked for by the part before the first dot, so "negative.clip.json" is loaded as
    // "negative". A damaged file gives an empty result and an error that names the file.
    EXPECT_FALSE(Resources::Load(file.substr(0, file.find('.')))) << file;
    EXPECT_TRUE(ErrorMentions(file)) << file;
  }
}

}  // namespace
