/*
 * Keeps one shared list of tweens and moves each of them when the animation step runs. The typed
 * makers wrap their callbacks as four-number getters and setters and go through Make, which tracks
 * the new tween. ManualUpdate advances the list, then drops tweens that have ended or joined a
 * sequence. The kill methods leave the list itself alone and rely on that sweep.
 */
#include "engine/tween/tweens.h"

#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/loop.h"
#include "engine/time.h"

namespace Engine {
namespace {

// Never freed, so no static destructor releases the remaining tweens at exit.
std::vector<Ref<Tween>>& Playing() {
  static std::vector<Ref<Tween>>& tweens = *new std::vector<Ref<Tween>>;
  return tweens;
}

const Action& FrameStep() {
  static const Action& step =
      *new Action([] { Tweens::ManualUpdate(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
  return step;
}

// Killed and sequenced tweens leave the list; the others are counted by `keep`.
template <class Test>
int KillWhere(Test test, bool complete) {
  int killed = 0;
  // Walks a copy, because a tween tracked while Kill runs would grow the list and could invalidate
  // its iterators. IsActive is asked afresh at each turn, so a tween ended earlier in the same
  // walk is not counted.
  for (const Ref<Tween>& tween : std::vector(Playing())) {
    if (tween->IsActive() && !tween->IsSequenced() && test(*tween.Get())) {
      tween->Kill(complete);
      ++killed;
    }
  }
  return killed;
}

}  // namespace

void Tweens::Track(const Ref<Tween>& tween) {
  if (!tween) return;
  // The loop forgets its steps when the engine stops, so the step is installed again each time.
  if (Loop::IsRunning()) {
    // Removing before adding keeps one step installed however many tweens are tracked; a second
    // one would advance every tween twice a frame.
    Loop::RemoveStep(FramePhase::Animation, FrameStep());
    Loop::AddStep(FramePhase::Animation, FrameStep());
  }
  Playing().push_back(tween);
}

Ref<Tweener> Tweens::Make(Tweener::Getter getter, Tweener::Setter setter, glm::vec4 endValue,
                          int size, float duration) {
  if (!getter || !setter) throw ArgumentError("a tween needs a getter and a setter");
  Ref<Tweener> tweener =
      New<Tweener>(std::move(getter), std::move(setter), endValue, size, duration);
  // Read once here, so a later change of the default reaches only tweeners made after it.
  tweener->SetEase(defaultEaseType);
  Track(tweener);
  return tweener;
}

Ref<Tweener> Tweens::To(Callback<float()> getter, Callback<void(float)> setter, float endValue,
                        float duration) {
  // Checked before wrapping: the lambdas given to Make are never empty, so its own check could not
  // notice a missing callback.
  if (!getter || !setter) throw ArgumentError("a tween needs a getter and a setter");
  return Make([getter] { return glm::vec4(getter(), 0, 0, 0); },
              [setter](glm::vec4 value) { setter(value.x); }, glm::vec4(endValue, 0, 0, 0), 1,
              duration);
}

Ref<Tweener> Tweens::ToVector2(Callback<glm::vec2()> getter, Callback<void(glm::vec2)> setter,
                               glm::vec2 endValue, float duration) {
  if (!getter || !setter) throw ArgumentError("a tween needs a getter and a setter");
  return Make([getter] { return glm::vec4(getter(), 0, 0); },
              [setter](glm::vec4 value) { setter(glm::vec2(value)); }, glm::vec4(endValue, 0, 0), 2,
              duration);
}

Ref<Tweener> Tweens::ToVector3(Callback<glm::vec3()> getter, Callback<void(glm::vec3)> setter,
                               glm::vec3 endValue, float duration) {
  if (!getter || !setter) throw ArgumentError("a tween needs a getter and a setter");
  return Make([getter] { return glm::vec4(getter(), 0); },
              [setter](glm::vec4 value) { setter(glm::vec3(value)); }, glm::vec4(endValue, 0), 3,
              duration);
}

Ref<Sequence> Tweens::MakeSequence() {
  Ref<Sequence> sequence = New<Sequence>();
  Track(sequence);
  return sequence;
}

int Tweens::Kill(Ref<Object> target, bool complete) {
  // An empty target kills nothing, rather than being compared with tweens that have no target.
  if (!target.Get()) return 0;
  return KillWhere([&](const Tween& tween) { return tween.Target() == target; }, complete);
}

int Tweens::KillById(const std::string& id, bool complete) {
  return KillWhere([&](const Tween& tween) { return tween.Id() == id; }, complete);
}

int Tweens::KillAll(bool complete) {
  return KillWhere([](const Tween&) { return true; }, complete);
}

int Tweens::TotalActiveTweens() {
  int count = 0;
  for (const Ref<Tween>& tween : Playing()) {
    // Ended tweens stay listed until the next sweep, so they must be filtered out here.
    if (tween->IsActive() && !tween->IsSequenced()) ++count;
  }
  return count;
}

void Tweens::Forget() {
  // The list is emptied before the first kill, so a tween tracked meanwhile lands in the new list
  // and does not disturb this walk.
  for (const Ref<Tween>& tween : std::exchange(Playing(), {})) tween->KillQuietly();
}

void Tweens::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
  // A copy, so that tweens made or killed by a callback change nothing under the walk; new ones
  // move from the next frame on.
  for (const Ref<Tween>& tween : std::vector(Playing())) {
    try {
      tween->Advance(deltaTime, unscaledDeltaTime);
    } catch (const std::exception& failure) {
      // A getter or setter that fails would fail again each frame; the others go on.
      Log::Failure("a tween's getter or setter", failure);
      tween->KillQuietly();
    }
  }
  // Sweeps the live list, not the copy, so tweens tracked during the walk are kept.
  std::erase_if(Playing(),
                [](const Ref<Tween>& tween) { return !tween->IsActive() || tween->IsSequenced(); });
}

}  // namespace Engine
