/*
 * Advances the animators once per frame, poses their objects from the current state's clip and
 * calls the clip events whose time was passed. `OnCreate` lists an animator for the shared frame
 * step, which calls `Update`; that moves the time, samples the clip and hands the stretch just
 * covered to `Fire`. An event's receiver may destroy the animator or switch its state, so `plays_`
 * goes up with every such switch and `Fire` compares it after each call.
 */
#include "engine/animation/animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/json.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/scene/scene_object.h"
#include "engine/time.h"

namespace Engine {
namespace {

// Allocated once and never freed, so the list stays usable while other statics are destroyed at
// exit.
std::vector<Ref<Animator>>& Animators() {
  static std::vector<Ref<Animator>>& animators = *new std::vector<Ref<Animator>>;
  return animators;
}

// One lasting `Action`, so that `OnCreate` can hand the loop the same step for removing and for
// adding.
const Action& FrameStep() {
  static const Action& step = *new Action([] {
    const float delta = Time::DeltaTime();
    // A copy: an event may create or destroy animators.
    for (const Ref<Animator>& animator : std::vector(Animators())) {
      if (!animator || !animator->IsActiveAndEnabled()) continue;
      // Caught for each animator, so one that throws does not keep the others from updating.
      try {
        animator->Update(delta);
      } catch (const std::exception& failure) {
        Log::Failure("an animator of " + animator->Owner()->Name(), failure);
      }
    }
    std::erase_if(Animators(), [](const Ref<Animator>& animator) { return !animator; });
  });
  return step;
}

// A pass through a clip can only be so many laps in one frame; more is a paused game catching up.
constexpr int kMaxLapsPerUpdate = 64;

}  // namespace

void Animator::TakeAssets(const AssetLookup& lookup) {
  if (controllerName.empty()) return;
  controller_ = lookup.Find(controllerName, "AnimatorController").As<AnimatorController>();
  if (!controller_) {
    throw FormatError(
        fmt::format("the state machine {} is missing from {}", controllerName, lookup.Where()));
  }
}

void Animator::OnCreate() {
  // Removing the step before adding it keeps it registered once, however many animators are
  // created.
  Loop::RemoveStep(FramePhase::Animation, FrameStep());
  Loop::AddStep(FramePhase::Animation, FrameStep());
  Animators().push_back(RefTo(this));
  // Starts the default state of a controller that `TakeAssets` found, unless a state was already
  // chosen.
  if (controller_ && !state_) set_runtimeAnimatorController(controller_);
}

void Animator::OnDestroy() { std::erase(Animators(), RefTo(this)); }

void Animator::set_runtimeAnimatorController(Ref<AnimatorController> controller) {
  controller_ = std::move(controller);
  state_ = nullptr;
  ++plays_;
  if (!controller_) return;
  if (const AnimatorController::State* start = controller_->DefaultState()) {
    Play(start->name, -1, 0);
  }
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  // Layer 0 and negative layers all mean the one state machine; a higher layer finds no state and
  // ends in the warning, with the current state playing on.
  const AnimatorController::State* state =
      controller_ && layer <= 0 ? controller_->FindState(stateName) : nullptr;
  if (!state) {
    Log::Warning(fmt::format("{}: the animator has no state {} on layer {}",
                             Owner() ? Owner()->Name() : std::string("?"), stateName, layer));
    return;
  }
  state_ = state;
  const float length = state->clip->get_length();
  // The start is a share of the length: 0.5 in a clip of 2 seconds begins at 1 second. Negative
  // and non-finite values begin at 0.
  time_ = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * length : 0.0f;
  fromStart_ = true;
  ++plays_;
}

void Animator::Update(float deltaTime) {
  if (!state_ || !IsAlive()) return;
  // An event called below may let go of this animator or its state, so both the animator and the
  // clip are held until the method ends.
  const Ref<Animator> keep = RefTo(this);
  const Ref<AnimationClip> clip = state_->clip;
  const float length = clip->get_length();
  const float before = time_;
  const float moved = deltaTime * speed * state_->speed;
  if (std::isfinite(moved) && moved > 0) {
    // A looping time is not wrapped but keeps growing, which lets `Fire` tell the laps apart. Any
    // other clip stops at its length.
    time_ = clip->get_isLooping() ? time_ + moved : std::min(time_ + moved, length);
  }
  // With a length of 0.5, a time of 1.25 gives 0.25, while 1.0 gives 0 and is shown as 0.5.
  const float local =
      clip->get_isLooping() && time_ > length ? std::fmod(time_, length) : std::min(time_, length);
  // A looping clip that lands exactly on its end shows its last pose, not its first.
  const float shown = clip->get_isLooping() && local == 0 && time_ > 0 ? length : local;
  if (const Ref<SceneObject> owner = Owner()) clip->Sample(*owner.Get(), shown);
  if (time_ > before) {
    const bool inclusive = fromStart_;
    fromStart_ = false;
    Fire(*clip.Get(), before, time_, inclusive);
  }
}

// Covers the times after `from` up to and including `to`, so successive updates neither miss nor
// repeat an event; `inclusive` adds `from` itself for the first update after `Play`. With a length
// of 0.5, going from 0.4 to 1.1 calls an event at 0.05 twice, at 0.55 and at 1.05.
void Animator::Fire(const AnimationClip& clip, float from, float to, bool inclusive) {
  const float length = clip.get_length();
  const int plays = plays_;
  // `get_events` returns a copy, so a receiver that adds an event to the clip does not disturb
  // this loop.
  const std::vector<Ref<AnimationEvent>> events = clip.get_events();
  int lap = static_cast<int>(std::floor(from / length));
  // A start exactly on a lap's end also belongs to the lap before: from 0.5 with a length of 0.5,
  // the search begins at lap 0, so an inclusive start finds an event at 0.5.
  if (clip.get_isLooping() && from > 0 && std::fmod(from, length) == 0) --lap;
  for (int laps = 0; laps < kMaxLapsPerUpdate; ++laps, ++lap) {
    const float lapStart = static_cast<float>(lap) * length;
    if (lapStart > to) break;
    for (const Ref<AnimationEvent>& event : events) {
      const float at = lapStart + event->time;
      const bool due = (at > from || (inclusive && at == from)) && at <= to;
      if (!due) continue;
      const Ref<SceneObject> owner = Owner();
      if (!owner || !owner->IsActiveInHierarchy()) return;
      Json argument = event->intParameter;
      if (!event->stringParameter.empty()) {
        argument = event->stringParameter;
      } else if (event->floatParameter != 0) {
        argument = event->floatParameter;
      }
      owner->SendMessage(event->functionName, argument);
      // Once the animator is gone or another state was started, the remaining events belong to a
      // pass that is over.
      if (!IsAlive() || plays != plays_) return;
    }
    if (!clip.get_isLooping()) break;
  }
}

}  // namespace Engine

namespace Engine {

// Follows the same layer rule as `Play`, so a state confirmed here is one that `Play` finds.
bool Animator::HasState(int layer, const std::string& stateName) const {
  return layer <= 0 && controller_ && controller_->FindState(stateName) != nullptr;
}

// The layer is ignored, and without a state the info keeps its defaults. `normalizedTime` counts
// laps as well: 1.25 seconds into a looping clip of 0.5 gives 2.5.
Ref<AnimatorStateInfo> Animator::GetCurrentAnimatorStateInfo(int) const {
  Ref<AnimatorStateInfo> info = New<AnimatorStateInfo>();
  if (!state_) return info;
  info->name = state_->name;
  info->length = state_->clip->get_length();
  info->normalizedTime = info->length > 0 ? time_ / info->length : 0;
  info->speed = state_->speed;
  info->loop = state_->clip->get_isLooping();
  return info;
}

}  // namespace Engine
