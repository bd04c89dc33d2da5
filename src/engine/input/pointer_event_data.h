#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/camera.h"
#include "reflect/object.h"

/// One pointer (a finger, or the mouse as touch 0) as the event system follows it from press to
/// release; handlers receive it with each pointer event. Main thread.
namespace Engine {

class PointerEventData : public Object {
 public:
  int pointerId = 0;
  /// Screen pixels from the bottom left.
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  /// The object under the pointer now, the one that took the press, and the one being dragged.
  Ref<SceneObject> pointerEnter;
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> pointerDrag;
  bool dragging = false;
  bool eligibleForClick = false;
  /// The camera of the canvas that the pointer was pressed on; empty over an overlay canvas.
  Ref<Camera> pressEventCamera;
  Ref<Camera> enterEventCamera;
};

}  // namespace Engine
