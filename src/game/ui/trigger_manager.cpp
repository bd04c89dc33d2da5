#include "game/ui/trigger_manager.h"

#include "base/error.h"
#include "game/ui/trigger_controller.h"

void TriggerManager::AddTriggerController(
    const Ref<Engine::SceneObject>& gameObject,
    const Callback<void(Ref<Engine::Transform>)>& triggerCallBack) {
  HOTFIX(AddTriggerController, gameObject, triggerCallBack);
  if (!gameObject) throw MissingObjectError("AddTriggerController needs an object");
  Ref<TriggerController> controller = gameObject->GetComponent<TriggerController>();
  if (!controller) controller = gameObject->AddComponent<TriggerController>();
  controller->AddTriggerCallBack(triggerCallBack);
}
