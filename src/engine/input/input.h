#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// What the player does, as the back end saw it at the start of the frame: touches (in a window
/// the mouse's left button is touch 0), the mouse, and the accelerometer. Back ends and tests hand
/// in changes with `Press`, `Move` and `Release`; `Apply` makes the queued ones this frame's.
/// A touch that begins and ends between two frames still shows as begun in one frame and ended in
/// the next. Main thread.
namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during this frame.
class Touch : public Object {
 public:
  int fingerId = 0;
  /// Screen pixels from the bottom left.
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  glm::vec2 pressPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static int get_touchCount();
  /// Throws `ArgumentError` outside 0 .. touchCount - 1.
  static Ref<Touch> GetTouch(int index);

  static glm::vec3 get_mousePosition();
  /// Button 0 is the left one.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  /// In units of gravity; a phone lying flat reads (0, 0, -1).
  static glm::vec3 get_acceleration();
  static bool get_gyroEnabled();
  static void set_gyroEnabled(bool enabled);

  HOST_ONLY static void Press(int fingerId, glm::vec2 position);
  HOST_ONLY static void Move(int fingerId, glm::vec2 position);
  HOST_ONLY static void Release(int fingerId, glm::vec2 position);
  HOST_ONLY static void SetMousePosition(glm::vec2 position);
  HOST_ONLY static void SetAcceleration(glm::vec3 acceleration);

  /// Ends touches that ended last frame and applies what was queued since.
  HOST_ONLY static void Apply();
  /// Forgets every touch and every queued change.
  HOST_ONLY static void Reset();
};

}  // namespace Engine
