#include "game/ui/ui_camera.h"

#include "engine/scene/scene_object.h"

Ref<Engine::Camera> UiCamera() {
  const Ref<Engine::SceneObject> found = Engine::SceneObject::Find("/UI/UICamera");
  return found ? found->GetComponent<Engine::Camera>() : nullptr;
}
