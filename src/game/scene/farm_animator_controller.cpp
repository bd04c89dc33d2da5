/*
 * Turns frame numbers into animator positions and clip events. `SetAnimator` must come first,
 * since it gathers the clips that lookups by name search, and a callback must be set before an
 * event is planted. A planted event comes back through `FrameEventCallBack` with its frame number
 * and goes on to the stored callback. Starting or freezing at a frame goes through `Pose`, while
 * the forms without arguments only switch the animator on or off.
 */
#include "game/scene/farm_animator_controller.h"

#include <cmath>

#include "base/error.h"
#include "core/services/farm_debugger.h"
#include "engine/scene/scene_object.h"
#include "game/scene/animator_manager.h"

namespace {

// Events find their method by this text, so it has to stay equal to the name of
// `FrameEventCallBack`.
constexpr const char* kFrameEventFunction = "FrameEventCallBack";

bool CarriesEvent(const Engine::AnimationClip& clip, float time, int frame) {
  for (const Ref<Engine::AnimationEvent>& event : clip.get_events()) {
    // Exact comparison of times works because the caller derives the time from the same frame and
    // frame rate by the same division.
    if (event->functionName == kFrameEventFunction && event->intParameter == frame &&
        event->time == time) {
      return true;
    }
  }
  return false;
}

Ref<Engine::AnimationClip> ClipNamed(const FarmAnimatorController& wrapper,
                                     const std::string& name) {
  for (const Ref<Engine::AnimationClip>& clip : wrapper.clips) {
    if (clip && clip->get_name() == name) return clip;
  }
  return nullptr;
}

void Pose(FarmAnimatorController& wrapper, const std::string& stateName, float normalizedTime,
          bool run) {
  const Ref<Engine::Animator> animator = wrapper.animator;
  if (!animator) throw MissingObjectError(wrapper.Owner()->Name() + " has no animator to play");
  // The state is set and evaluated with a zero time step before the switch, so the requested pose
  // is already applied when a freeze turns the animator off.
  animator->Play(stateName, 0, normalizedTime);
  animator->Update(0);
  animator->SetEnabled(run);
}

}  // namespace

int ClipFrames(const Engine::AnimationClip& clip) {
  const double frames = static_cast<double>(clip.get_length()) * clip.get_frameRate();
  return static_cast<int>(std::floor(frames + 1e-3));
}

void FarmAnimatorController::SetAnimator(const Ref<Engine::Animator>& animator) {
  HOTFIX(SetAnimator, animator);
  this->animator = animator;
  const Ref<Engine::AnimatorController> machine =
      animator ? animator->get_runtimeAnimatorController() : nullptr;
  clips = machine ? machine->get_animationClips() : std::vector<Ref<Engine::AnimationClip>>{};
}

void FarmAnimatorController::AddFrameEventCallBack(const Callback<void(int)>& call) {
  HOTFIX(AddFrameEventCallBack, call);
  EventCallBack = call;
}

void FarmAnimatorController::AddAnimationEvent(const std::string& animationClipName,
                                               int triggerFrame) {
  HOTFIX(AddAnimationEvent, animationClipName, triggerFrame);
  if (!EventCallBack) {
    FarmDebugger::LogWarning("EventCallBack null");
    return;
  }
  const Ref<Engine::AnimationClip> clip = ClipNamed(*this, animationClipName);
  if (!clip) return;
  if (triggerFrame == 0) triggerFrame = ClipFrames(*clip.Get());
  // Noted even when the event turns out to exist already, so `OnDestroy` also clears the records
  // of clips that another wrapper planted on.
  animationEventClipName.push_back(clip);
  if (AnimatorManager && AnimatorManager->CheckHaveAnimationEvent(clip, triggerFrame)) return;
  // Frame 30 at 60 frames per second lands at 0.5 s.
  const float time = static_cast<float>(triggerFrame) / clip->get_frameRate();
  // The record is forgotten when a wrapper goes away while the clip keeps its events; planting
  // again would call every wrapper on that clip twice a pass.
  if (CarriesEvent(*clip.Get(), time, triggerFrame)) return;
  FrameEvent = New<Engine::AnimationEvent>();
  FrameEvent->time = time;
  FrameEvent->functionName = kFrameEventFunction;
  FrameEvent->intParameter = triggerFrame;
  clip->AddEvent(FrameEvent);
}

int FarmAnimatorController::GetAnimationTotalFrame(const std::string& animationClipName) {
  HOTFIX(GetAnimationTotalFrame, animationClipName);
  const Ref<Engine::AnimationClip> clip = ClipNamed(*this, animationClipName);
  return clip ? ClipFrames(*clip.Get()) : 0;
}

void FarmAnimatorController::FrameEventCallBack(int triggerFrame) {
  HOTFIX(FrameEventCallBack, triggerFrame);
  if (EventCallBack) {
    EventCallBack(triggerFrame);
    return;
  }
  FarmDebugger::LogWarning(Owner()->Name() + "  FrameEventCallBack null");
}

void FarmAnimatorController::Play(const std::string& animationStateName, int startFrame, int FPS,
                                  float speed) {
  HOTFIX(Play, animationStateName, startFrame, FPS, speed);
  StateName = animationStateName;
  // The first frame maps to 0: frame 16 at an `FPS` of 30 gives 15 / 30 = 0.5, half of the state
  // whatever its length in seconds. `FPS` must not be 0.
  Pose(*this, animationStateName, static_cast<float>(startFrame - 1) / static_cast<float>(FPS),
       true);
  animator->speed = speed;
}

void FarmAnimatorController::Play() {
  HOTFIX(Play);
  animator->SetEnabled(true);
}

void FarmAnimatorController::Stop(const std::string& animationStateName, int stopFrame, int FPS) {
  HOTFIX(Stop, animationStateName, stopFrame, FPS);
  StateName = animationStateName;
  Pose(*this, animationStateName, static_cast<float>(stopFrame - 1) / static_cast<float>(FPS),
       false);
}

void FarmAnimatorController::Stop() {
  HOTFIX(Stop);
  animator->SetEnabled(false);
}

void FarmAnimatorController::GoAndStop(const std::string& animationClipName, int stopFrame) {
  HOTFIX(GoAndStop, animationClipName, stopFrame);
  const Ref<Engine::AnimationClip> clip = ClipNamed(*this, animationClipName);
  const int frames = clip ? ClipFrames(*clip.Get()) : 0;
  // Counted from 0 here, unlike `Play` and `Stop`: frame 15 of a 30-frame clip gives 0.5 and frame
  // 30 gives 1, the end. An unknown name or a clip shorter than one frame gives 0, the start.
  const float position =
      frames > 0 ? static_cast<float>(stopFrame) / static_cast<float>(frames) : 0.0f;
  Pose(*this, animationClipName, position, false);
}

void FarmAnimatorController::OnDestroy() {
  HOTFIX(OnDestroy);
  if (!AnimatorManager) return;
  // A clip listed twice does no harm, as the second erase finds nothing. Records are per clip, so
  // this also drops frames noted by other wrappers; `CarriesEvent` then stops a repeated planting.
  for (const Ref<Engine::AnimationClip>& clip : animationEventClipName) {
    AnimatorManager->RemoveAnimationEvent(clip);
  }
}
