/*
 * Guards a component's steps and keeps the list of its routines. The private methods check the
 * state flags, then call the matching virtual step through `Run`, which logs a failure instead of
 * passing it on. `created_` must be set before `started_` can be, and `alive_` goes false last.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Engine {

Component::~Component() = default;

Ref<SceneObject> Component::Owner() const { return owner_; }

Ref<Transform> Component::GetTransform() const { return owner_->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
  return alive_ && enabled_ && owner_->IsActiveInHierarchy();
}

Ref<RunningRoutine> Component::StartRoutine(Routine routine) {
  if (!alive_) Reflect::ThrowMissing(typeid(*this), owner_ != nullptr);
  // Finished routines are swept here, so the list does not grow with each start.
  std::erase_if(routines_, [](const Ref<RunningRoutine>& running) { return running->IsDone(); });
  Ref<RunningRoutine> running = New<RunningRoutine>(std::move(routine), this);
  if (running->IsDone()) return running;
  // Listed before the first step runs, so that a step calling `StopRoutines` finds its own
  // routine.
  routines_.push_back(running);
  World::Get().routines.push_back(running);
  running->Advance();
  return running;
}

void Component::StopRoutine(const Ref<RunningRoutine>& routine) {
  if (routine.Get() && routine->owner_ == this) routine->Stop();
}

void Component::StopRoutines() {
  // Stopping may drop the last hold on a routine whose frame holds this component.
  const std::vector<Ref<RunningRoutine>> stopping = std::move(routines_);
  routines_.clear();
  for (const Ref<RunningRoutine>& routine : stopping) routine->Stop();
}

template <class... Args>
void Component::Run(void (Component::*step)(Args...), const char* name, Args... args) {
  // The step may drop the last other reference to this component; `keep` holds it until the log
  // has used its type name.
  const Ref<Component> keep = RefTo(this);
  try {
    (this->*step)(args...);
  } catch (const std::exception& failure) {
    Log::Failure(TypeName() + "." + name, failure);
  }
}

void Component::SetEnabled(bool enabled) {
  // Worked out before the flag changes, because `TakesSteps` reads `enabled_`. `OnDisable` then
  // already sees the component as disabled.
  const bool disabling = enabled_ && !enabled && TakesSteps();
  enabled_ = enabled;
  if (disabling) Run(&Component::OnDisable, "OnDisable");
}

bool Component::TakesSteps() const { return created_ && IsActiveAndEnabled(); }

void Component::Create() {
  if (created_ || !alive_) return;
  // Set before the step, so a failing or re-entrant `OnCreate` is not run again.
  created_ = true;
  Run(&Component::OnCreate, "OnCreate");
}

bool Component::TryFirstFrame() {
  // True also tells the caller to stop waiting for a component that has died.
  if (!alive_) return true;
  if (!created_ || !IsActiveAndEnabled()) return false;
  // Set before the step, so frames follow even when `OnFirstFrame` fails.
  started_ = true;
  Run(&Component::OnFirstFrame, "OnFirstFrame");
  return true;
}

void Component::Frame() {
  if (started_ && IsActiveAndEnabled()) Run(&Component::OnFrame, "OnFrame");
}

void Component::Deactivated() {
  // The object is switched off already, so only this component's own state counts.
  if (created_ && alive_ && enabled_) Run(&Component::OnDisable, "OnDisable");
}

void Component::Paused(bool paused) {
  if (TakesSteps()) Run(&Component::OnApplicationPause, "OnApplicationPause", paused);
}

void Component::Quitting() {
  if (TakesSteps()) Run(&Component::OnApplicationQuit, "OnApplicationQuit");
}

void Component::Destroyed() {
  if (!alive_) return;
  if (TakesSteps()) Run(&Component::OnDisable, "OnDisable");
  // A component that never woke up never ran its creation step, so it gets no destruction step.
  if (created_) Run(&Component::OnDestroy, "OnDestroy");
  // Comes after the steps, so routines started in `OnDisable` or `OnDestroy` end too;
  // `StartRoutine` accepts them while `alive_` is still true.
  StopRoutines();
  alive_ = false;
}

}  // namespace Engine
