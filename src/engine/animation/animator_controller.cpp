/*
 * Builds a state machine from its JSON text and answers lookups in the finished list of states.
 * `Parse` checks the document, resolves the clip of each state through the lookup and settles the
 * default as an index before it creates the controller. The list is never changed after
 * construction, so the pointers that `FindState` and `DefaultState` give stay valid for as long as
 * the controller lives.
 */
#include "engine/animation/animator_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/json.h"

namespace Engine {
namespace {

constexpr size_t kMaxStates = 1000;

}  // namespace

AnimatorController::AnimatorController(std::string name, Bytes bytes, std::vector<State> states,
                                       int defaultState)
    : Asset(std::move(name), "controller", std::move(bytes)),
      states_(std::move(states)),
      defaultState_(defaultState) {}

AnimatorController::~AnimatorController() = default;

Ref<AnimatorController> AnimatorController::Parse(const std::string& name, Bytes bytes,
                                                  const AssetLookupHandle& lookup) {
  const Json document = ParseJson(AsText(bytes));
  if (!document.is_object() || !document.contains("states") || !document["states"].is_array() ||
      document["states"].size() > kMaxStates) {
    throw FormatError("a state machine holds a list \"states\"");
  }
  std::vector<State> states;
  for (const Json& item : document["states"]) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
        !item.contains("clip") || !item["clip"].is_string()) {
      throw FormatError("a state has no name or no clip");
    }
    State state;
    state.name = item["name"].get<std::string>();
    const std::string clip = item["clip"].get<std::string>();
    // A missing lookup or a failed find leaves the clip empty and the next line rejects the whole
    // file, so a parsed controller has no state without a clip.
    if (lookup) state.clip = lookup->Find(clip, "AnimationClip").As<AnimationClip>();
    if (!state.clip) throw FormatError(fmt::format("the clip {} is missing", clip));
    const Json speed = item.value("speed", Json(1));
    if (!speed.is_number()) throw FormatError("the speed of " + state.name + " is no number");
    state.speed = speed.get<float>();
    states.push_back(std::move(state));
  }
  // Without a "default" the first state is taken, and -1 stands for an empty list. With the states
  // "stand" and "run", a default of "run" gives 1.
  int defaultState = states.empty() ? -1 : 0;
  if (document.contains("default")) {
    const Json& wanted = document["default"];
    // A default that is not a string matches nothing and so fails like an unknown name. Of two
    // states with the same name the first wins, as in `FindState`.
    const auto found = std::find_if(states.begin(), states.end(), [&](const State& state) {
      return wanted.is_string() && state.name == wanted.get<std::string>();
    });
    if (found == states.end()) throw FormatError("the default state is not one of the states");
    defaultState = static_cast<int>(found - states.begin());
  }
  return New<AnimatorController>(name, std::move(bytes), std::move(states), defaultState);
}

std::vector<Ref<AnimationClip>> AnimatorController::get_animationClips() const {
  std::vector<Ref<AnimationClip>> clips;
  for (const State& state : states_) {
    // Two states may share one clip, which is listed at its first use only.
    if (std::find(clips.begin(), clips.end(), state.clip) == clips.end()) {
      clips.push_back(state.clip);
    }
  }
  return clips;
}

std::vector<std::string> AnimatorController::StateNames() const {
  std::vector<std::string> names;
  for (const State& state : states_) names.push_back(state.name);
  return names;
}

const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
  for (const State& state : states_) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

const AnimatorController::State* AnimatorController::DefaultState() const {
  // A negative index must be caught here, since the list is then empty.
  return defaultState_ < 0 ? nullptr : &states_[defaultState_];
}

}  // namespace Engine
