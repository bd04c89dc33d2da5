#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_lookup.h"

/// A state machine for animators: named states, each playing one clip at a speed. The clips are
/// found beside it when it is loaded (in its bundle, or in its folder of the built-in resources),
/// so every animator of that bundle shares them. Its file (".controller.json"):
///
///     {"default": "stand", "states": [{"name": "stand", "clip": "Animation_Stand_Hero1"}]}
namespace Engine {

class AnimatorController : public Asset {
 public:
  struct HOST_ONLY State {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
  };

  HOST_ONLY AnimatorController(std::string name, Bytes bytes, std::vector<State> states,
                               int defaultState);
  ~AnimatorController() override;

  HOST_ONLY static Ref<AnimatorController> Parse(const std::string& name, Bytes bytes,
                                                 const AssetLookupHandle& lookup);

  /// Every clip of its states, each once, in the order of the states.
  std::vector<Ref<AnimationClip>> get_animationClips() const;
  std::vector<std::string> StateNames() const;

  /// The state of that name; null when none.
  HOST_ONLY const State* FindState(const std::string& name) const;
  /// The state a new animator starts in; null when there are none.
  HOST_ONLY const State* DefaultState() const;

 private:
  HOST_ONLY std::vector<State> states_;
  int defaultState_;
};

}  // namespace Engine
