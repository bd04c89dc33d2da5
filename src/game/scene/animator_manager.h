#pragma once

#include <unordered_map>
#include <vector>

#include "core/services/mono_singleton.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/transform.h"
#include "reflect/hotfix.h"

class FarmAnimatorController;

/// Makes the animator wrappers of the battle scene and remembers which frames of which clip
/// already carry an event planted through a wrapper. Clips are shared by every animator that
/// plays them, so the record is what keeps two wrappers from planting the same event twice.
/// Reached through the facade's `animatorManager`. Main thread.
class HOTFIXABLE AnimatorManager : public RuvuZuve::MonoSingleton<AnimatorManager> {
 public:
  AnimatorManager() = default;

  /// A new wrapper on the node's object around its animator; none, with a warning, when the node
  /// has no animator. A second call on the same node adds a second wrapper.
  Ref<FarmAnimatorController> CreatAnimator(const Ref<Engine::Transform>& animatorT);
  /// True when the clip's record holds the frame; otherwise records it and gives false.
  bool CheckHaveAnimationEvent(const Ref<Engine::AnimationClip>& animationClip, int triggerFrame);
  /// Forgets the clip's record; the events planted on the clip stay there.
  void RemoveAnimationEvent(const Ref<Engine::AnimationClip>& animationClip);

  std::unordered_map<Ref<Engine::AnimationClip>, std::vector<int>> AnimationEventDic;
};
