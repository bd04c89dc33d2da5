/*
 * Puts a frame wrapper beside an animator and keeps, per clip, the frames already given an event.
 * A wrapper gets its link back to this manager when it is made, asks here before planting, and
 * clears its clips' records when it is destroyed.
 */
#include "game/scene/animator_manager.h"

#include <algorithm>

#include "core/services/farm_debugger.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "game/scene/farm_animator_controller.h"

Ref<FarmAnimatorController> AnimatorManager::CreatAnimator(
    const Ref<Engine::Transform>& animatorT) {
  HOTFIX(CreatAnimator, animatorT);
  const Ref<Engine::Animator> animator =
      animatorT ? animatorT->Owner()->GetComponent<Engine::Animator>() : nullptr;
  if (!animator) {
    FarmDebugger::LogWarning("animatorT null！！！");
    return nullptr;
  }
  const Ref<FarmAnimatorController> controller =
      animatorT->Owner()->AddComponent<FarmAnimatorController>();
  controller->AnimatorManager = RefTo(this);
  controller->SetAnimator(animator);
  return controller;
}

bool AnimatorManager::CheckHaveAnimationEvent(const Ref<Engine::AnimationClip>& animationClip,
                                              int triggerFrame) {
  HOTFIX(CheckHaveAnimationEvent, animationClip, triggerFrame);
  // Indexing makes an empty record for a clip not seen before, so its first frame is reported as
  // new. False leaves the planting to the caller; asking again for the same frame gives true.
  std::vector<int>& frames = AnimationEventDic[animationClip];
  if (std::find(frames.begin(), frames.end(), triggerFrame) != frames.end()) return true;
  frames.push_back(triggerFrame);
  return false;
}

void AnimatorManager::RemoveAnimationEvent(const Ref<Engine::AnimationClip>& animationClip) {
  HOTFIX(RemoveAnimationEvent, animationClip);
  AnimationEventDic.erase(animationClip);
}
