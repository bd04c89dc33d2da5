#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/pointer_event_data.h"
#include "engine/input/pointer_handler.h"
#include "engine/ui/raycast_result.h"

/// Turns touches into pointer events on UI elements: press, release, click (a release over the
/// element that took the press), enter and leave, and dragging past a threshold. It works while a
/// scene object carries an enabled `EventSystem`. Handlers may create, destroy or move objects:
/// each delivery checks that its target still lives. Main thread.
namespace Engine {

class EventSystem : public Component {
 public:
  /// Screen pixels that a pointer moves before a drag begins.
  int pixelDragThreshold = 10;

  /// The first enabled event system on an active object; empty when there is none.
  static Ref<EventSystem> get_current();

  /// Every UI element under the screen point that catches pointers, topmost first.
  static std::vector<Ref<RaycastResult>> RaycastAll(glm::vec2 screenPosition);
  /// The first result that has an object; empty when none.
  static Ref<RaycastResult> FindFirstRaycast(const std::vector<Ref<RaycastResult>>& results);
  /// Whether a pressed pointer of that id is over a UI element.
  static bool IsPointerOverGameObject(int pointerId);

  /// Sends the events of this frame's touches. The back ends call it after reading input.
  HOST_ONLY static void Process();
  HOST_ONLY static void Reset();

  void OnCreate() override;
};

}  // namespace Engine
