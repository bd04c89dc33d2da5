#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_event.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "reflect/hotfix.h"

class AnimatorManager;

/// Wraps one animator of the battle scene: plays or freezes a state at a frame, and plants frame
/// events on its clips that call back with their frame number, which is how actors learn that a
/// clip has reached its last frame. Frames are counted at the clip's own frame rate, from 1 for
/// `Play` and `Stop`. Made by `AnimatorManager::CreatAnimator` on the animator's object. Main
/// thread; events arrive during the engine's animation update.
class HOTFIXABLE FarmAnimatorController : public Engine::Component {
 public:
  FarmAnimatorController() = default;

  /// Keeps the animator and the clips of its state machine, taken once.
  void SetAnimator(const Ref<Engine::Animator>& animator);
  void AddFrameEventCallBack(const Callback<void(int)>& call);
  /// Plants an event at `triggerFrame` (0 for the clip's last frame) on the first clip of that
  /// name; needs the frame callback first.
  void AddAnimationEvent(const std::string& animationClipName, int triggerFrame);
  /// The clip's number of frames; 0 for a name that is not among the clips.
  int GetAnimationTotalFrame(const std::string& animationClipName);
  /// What planted events call by name.
  void FrameEventCallBack(int triggerFrame);

  /// Plays the state from `startFrame` (1 is the start), taken as a fraction `(startFrame - 1) /
  /// FPS` of the state's length, at `speed`.
  void Play(const std::string& animationStateName, int startFrame, int FPS, float speed);
  /// Resumes.
  void Play();
  /// Freezes the state at the fraction `(stopFrame - 1) / FPS` of its length.
  void Stop(const std::string& animationStateName, int stopFrame, int FPS);
  /// Freezes where it is.
  void Stop();
  /// Freezes the state named as the clip at `stopFrame` of the clip's frames.
  void GoAndStop(const std::string& animationClipName, int stopFrame);

  /// Forgets the manager's records of every clip it planted on.
  void OnDestroy() override;

  Ref<Engine::Animator> animator;
  Ref<::AnimatorManager> AnimatorManager;
  std::string StateName;
  std::vector<Ref<Engine::AnimationClip>> clips;
  Ref<Engine::AnimationEvent> FrameEvent;
  Callback<void(int)> EventCallBack;
  std::vector<Ref<Engine::AnimationClip>> animationEventClipName;
};

/// A clip's number of frames: its length over the length of one frame, truncated. The product is
/// nudged so that float noise in "0.5 s at 60 per second" does not lose the 30th frame.
HOST_ONLY int ClipFrames(const Engine::AnimationClip& clip);
