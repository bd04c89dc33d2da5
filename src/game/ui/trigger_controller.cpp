#include "game/ui/trigger_controller.h"

#include "engine/scene/scene_object.h"

void TriggerController::AddTriggerCallBack(
    const Callback<void(Ref<Engine::Transform>)>& triggerCallBack) {
  HOTFIX(AddTriggerCallBack, triggerCallBack);
  _triggerCallBack = triggerCallBack;
}

void TriggerController::OnContactBegin2D(const Ref<Engine::SceneObject>& other) {
  HOTFIX(OnContactBegin2D, other);
  if (_triggerCallBack && other) _triggerCallBack(other->GetTransform());
}
