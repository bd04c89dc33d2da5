#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/scene_object.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"

/// One UI element under a screen point, as a raycast finds it. Main thread.
namespace Engine {

class RaycastResult : public Object {
 public:
  Ref<SceneObject> gameObject;
  /// The sorting order of its canvas.
  int sortingOrder = 0;
  /// Its place in drawing order: higher is drawn later, on top.
  int depth = 0;
  glm::vec2 screenPosition{0.0f};
};

}  // namespace Engine
