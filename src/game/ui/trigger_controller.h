#pragma once

#include "base/callback.h"
#include "engine/input/box_collider_2d.h"
#include "engine/scene/transform.h"
#include "reflect/hotfix.h"

/// Reports each 2D contact that begins on its object to one callback, with the other body's node.
/// Main thread.
class HOTFIXABLE TriggerController : public Engine::ContactHandler2D {
 public:
  TriggerController() = default;

  void AddTriggerCallBack(const Callback<void(Ref<Engine::Transform>)>& triggerCallBack);
  void OnContactBegin2D(const Ref<Engine::SceneObject>& other) override;

  Callback<void(Ref<Engine::Transform>)> _triggerCallBack;
};
