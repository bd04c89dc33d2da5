#pragma once

#include <vector>

#include "engine/scene/routine.h"
#include "reflect/object.h"

/// A part of a scene object that gives it behaviour. A component is made with `New` and attached by
/// `SceneObject::AddComponent`; it belongs to that one object and dies with it. The engine calls
/// its steps on the main thread, each guarded so that a failure is logged and the frame goes on:
/// `OnCreate` once it is attached and its object is active in the hierarchy; `OnFirstFrame` before
/// its first `OnFrame`; `OnFrame` each frame while it is enabled and its object active; `OnDisable`
/// when it stops being so, by its own switch, its object's or an ancestor's, or just before
/// `OnDestroy`; `OnDestroy` when its object is destroyed, after which its routines end. Between
/// frames, while it is enabled and its object active, it hears the application's pause and resume
/// (`OnApplicationPause`) and, once, the application's quit (`OnApplicationQuit`, before anything
/// is torn down).
namespace Engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  /// The scene object this belongs to; empty before it is attached.
  Ref<SceneObject> Owner() const;
  /// The owner's transform.
  Ref<Transform> GetTransform() const;

  /// False before it is attached and once its object was destroyed.
  bool IsAlive() const override { return alive_; }

  bool IsEnabled() const { return enabled_; }
  /// Switching off a component that takes its steps runs its `OnDisable`.
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  virtual void OnCreate() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnDestroy() {}
  virtual void OnDisable() {}
  virtual void OnApplicationPause(bool pauseStatus) { (void)pauseStatus; }
  virtual void OnApplicationQuit() {}

  /// Runs the routine's first step at once and the rest in later frames.
  Ref<RunningRoutine> StartRoutine(Routine routine);
  void StopRoutine(const Ref<RunningRoutine>& routine);
  void StopRoutines();

 private:
  friend class SceneObject;
  friend class Loop;

  template <class... Args>
  void Run(void (Component::*step)(Args...), const char* name, Args... args);

  void Create();
  /// Runs the first-frame step when due; false while the component must still wait for it.
  bool TryFirstFrame();
  void Frame();
  /// Its object, or an ancestor, was active and is switched off.
  void Deactivated();
  void Paused(bool paused);
  void Quitting();
  void Destroyed();
  /// Created, alive, enabled and on an object active in the hierarchy.
  bool TakesSteps() const;

  Ref<SceneObject> owner_;
  std::vector<Ref<RunningRoutine>> routines_;
  // A component that was made but not attached yet is alive: scripts make one, then attach it.
  bool alive_ = true;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
};

}  // namespace Engine
