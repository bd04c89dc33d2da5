#include "engine/tween/tween_visual_manager.h"

#include <algorithm>
#include <vector>

#include "engine/loop.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

std::vector<Ref<TweenVisualManager>>& Managers() {
  static std::vector<Ref<TweenVisualManager>>& managers = *new std::vector<Ref<TweenVisualManager>>;
  return managers;
}

const Action& FrameStep() {
  static const Action& step = *new Action([] { TweenVisualManager::Watch(); });
  return step;
}

}  // namespace

void TweenVisualManager::OnCreate() {
  shown_ = IsActiveAndEnabled();
  std::vector<Ref<TweenVisualManager>>& managers = Managers();
  if (std::find(managers.begin(), managers.end(), RefTo(this)) != managers.end()) return;
  // Destroyed managers leave empty places until the next look, and those of an engine that stopped
  // stay: the loop forgot the step with that engine, so it is installed again.
  if (std::none_of(managers.begin(), managers.end(),
                   [](const Ref<TweenVisualManager>& manager) { return bool(manager); })) {
    Loop::RemoveStep(FramePhase::Animation, FrameStep());
    Loop::AddStep(FramePhase::Animation, FrameStep());
  }
  managers.push_back(RefTo(this));
}

void TweenVisualManager::OnDestroy() {
  // Only emptied here: a tween's callback inside `Watch` may destroy a manager.
  for (Ref<TweenVisualManager>& manager : Managers()) {
    if (manager.Get() == this) manager = nullptr;
  }
}

void TweenVisualManager::Watch() {
  std::vector<Ref<TweenVisualManager>>& managers = Managers();
  managers.erase(std::remove_if(managers.begin(), managers.end(),
                                [](const Ref<TweenVisualManager>& manager) { return !manager; }),
                 managers.end());
  // By index, and each held while it looks: a callback may add managers or destroy them.
  for (size_t i = 0; i < managers.size(); ++i) {
    const Ref<TweenVisualManager> manager = managers[i];
    if (manager) manager->Look();
  }
}

void TweenVisualManager::Look() {
  const bool shown = IsActiveAndEnabled();
  if (shown == shown_) return;
  shown_ = shown;
  const Ref<TweenPath> path = Owner()->GetComponent<TweenPath>();
  if (!path) return;
  const Ref<Tween> tween = path->GetTween();
  if (shown) {
    if (onShow == VisualOnShow::Play) path->DoPlay();
    if (onShow == VisualOnShow::Restart) path->DoRestart();
    return;
  }
  if (!tween) return;
  switch (onHide) {
    case VisualOnHide::None:
      break;
    case VisualOnHide::Pause:
      tween->Pause();
      break;
    case VisualOnHide::Rewind:
      tween->Goto(0);
      tween->Pause();
      break;
    case VisualOnHide::Kill:
      tween->Kill();
      break;
    case VisualOnHide::KillAndComplete:
      tween->Kill(true);
      break;
  }
}

}  // namespace Engine
