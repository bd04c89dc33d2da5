#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/camera.h"
#include "engine/ui/ui_rect.h"

/// Conversions between screen points and UI rectangles. The camera is the one the rectangle's
/// canvas is drawn through; none for a canvas drawn over the screen. Main thread.
namespace Engine {

class UiRectUtility {
 public:
  /// The screen point as a point of the rectangle's own plane, relative to its pivot. False (and
  /// no point) when the plane is edge-on to the view.
  static bool ScreenPointToLocalPointInRectangle(const Ref<UiRect>& rect, glm::vec2 screenPoint,
                                                 const Ref<Camera>& camera, glm::vec2& localPoint);
  /// The screen point as a point of the world on the rectangle's plane.
  static bool ScreenPointToWorldPointInRectangle(const Ref<UiRect>& rect, glm::vec2 screenPoint,
                                                 const Ref<Camera>& camera, glm::vec3& worldPoint);
  static bool RectangleContainsScreenPoint(const Ref<UiRect>& rect, glm::vec2 screenPoint,
                                           const Ref<Camera>& camera);
  static glm::vec2 WorldToScreenPoint(const Ref<Camera>& camera, glm::vec3 worldPoint);

  /// The camera that the canvas above `object` is drawn through; empty for an overlay canvas or
  /// none.
  static Ref<Camera> CameraOf(const Ref<SceneObject>& object);
  /// The screen point at the centre of the rectangle, as it was last laid out.
  HOST_ONLY static glm::vec2 ScreenCentre(const Ref<UiRect>& rect);

  /// Where the view's line through a screen point meets the plane that `world` places; false when
  /// the plane is edge-on.
  HOST_ONLY static bool ScreenToPlane(const glm::mat4& world, const glm::mat3& worldToScreen,
                                      glm::vec2 screenPoint, glm::vec3& worldPoint);
};

}  // namespace Engine
