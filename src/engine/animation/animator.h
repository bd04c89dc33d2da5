#pragma once

#include <string>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_info.h"
#include "engine/assets/asset_lookup.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

/// Plays the states of a state machine on its object's subtree. While it is enabled the engine
/// moves it in the animation phase of each frame by the game's delta time times `speed` times
/// the state's speed; a disabled animator keeps its pose. Passing an event's time calls the event
/// on its object's components. An event may create, destroy or move anything, this animator and
/// its object too: the rest of that frame's events for this animator are then skipped. In a
/// template, `controllerName` names the state machine, found beside the template. Main thread.
namespace Engine {

class Animator : public Component, public UsesAssets {
 public:
  /// The state machine's asset name, for templates.
  std::string controllerName;
  float speed = 1;

  Ref<AnimatorController> get_runtimeAnimatorController() const { return controller_; }
  /// Starts the default state.
  void set_runtimeAnimatorController(Ref<AnimatorController> controller);

  /// Plays the state from `normalizedTime` (in lengths of its clip); `layer` is 0 or -1. An
  /// unknown state is a warning and changes nothing.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
  /// Moves by `deltaTime` seconds (times the speeds) and applies the pose at once; 0 only applies.
  void Update(float deltaTime);
  bool HasState(int layer, const std::string& stateName) const;
  Ref<AnimatorStateInfo> GetCurrentAnimatorStateInfo(int layer) const;

  void OnCreate() override;
  void OnDestroy() override;

  HOST_ONLY void TakeAssets(const AssetLookup& lookup) override;

 private:
  void Fire(const AnimationClip& clip, float from, float to, bool inclusive);

  Ref<AnimatorController> controller_;
  HOST_ONLY const AnimatorController::State* state_ = nullptr;
  // Seconds into the state, growing past the clip's length for a looping clip.
  float time_ = 0;
  // Events exactly at the start time are due at the first move after `Play`.
  bool fromStart_ = false;
  int plays_ = 0;
};

}  // namespace Engine
