#pragma once

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "reflect/hotfix.h"

/// Gives an object a `TriggerController` with a callback for the 2D contacts that begin on it.
/// Main thread.
class HOTFIXABLE TriggerManager : public RuvuZuve::MonoSingleton<TriggerManager> {
 public:
  TriggerManager() = default;

  /// Replaces any earlier callback of the object.
  void AddTriggerController(const Ref<Engine::SceneObject>& gameObject,
                            const Callback<void(Ref<Engine::Transform>)>& triggerCallBack);
};
