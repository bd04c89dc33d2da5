/*
 * Turns screen points into points on a rectangle by casting a line along z and cutting it with the
 * rectangle's plane. ScreenToPlane does the geometry; the world, local and containment queries
 * each build on the one before and pass its failure on. An output point may be used only when the
 * call returned true.
 */
#include "engine/ui/ui_rect_utility.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Engine {

bool UiRectUtility::ScreenToPlane(const glm::mat4& world, const glm::mat3& worldToScreen,
                                  glm::vec2 screenPoint, glm::vec3& worldPoint) {
  const glm::vec3 onView = glm::inverse(worldToScreen) * glm::vec3(screenPoint, 1.0f);
  // The view runs along z: find the depth at which that line meets the plane.
  const glm::vec3 origin(world[3]);
  const glm::vec3 normal = glm::cross(glm::vec3(world[0]), glm::vec3(world[1]));
  const float length = glm::length(normal);
  // The depth test divides by normal.z, so a nearly edge-on plane is refused. The limit scales
  // with the normal's length, which keeps the element's scale out of it, and the negated
  // comparison also turns away a NaN length.
  if (!(length > 0.0f) || std::abs(normal.z) < 1e-6f * length) return false;
  // Solves the plane equation for z. With the origin at zero and normal (1, 0, 1), a view point at
  // x = 3 gives z = -3.
  const float z =
      origin.z - (normal.x * (onView.x - origin.x) + normal.y * (onView.y - origin.y)) / normal.z;
  worldPoint = glm::vec3(onView.x, onView.y, z);
  return std::isfinite(z);
}

bool UiRectUtility::ScreenPointToWorldPointInRectangle(const Ref<UiRect>& rect,
                                                       glm::vec2 screenPoint,
                                                       const Ref<Camera>& camera,
                                                       glm::vec3& worldPoint) {
  return ScreenToPlane(rect->WorldMatrix(), Camera::WorldToScreen(camera.Get()), screenPoint,
                       worldPoint);
}

bool UiRectUtility::ScreenPointToLocalPointInRectangle(const Ref<UiRect>& rect,
                                                       glm::vec2 screenPoint,
                                                       const Ref<Camera>& camera,
                                                       glm::vec2& localPoint) {
  glm::vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = glm::vec2(glm::inverse(rect->WorldMatrix()) * glm::vec4(world, 1.0f));
  return true;
}

bool UiRectUtility::RectangleContainsScreenPoint(const Ref<UiRect>& rect, glm::vec2 screenPoint,
                                                 const Ref<Camera>& camera) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  const glm::vec4 area = rect->get_rect();
  // All four edges count as inside, so neighbours that share an edge both contain a point on it.
  return local.x >= area.x && local.x <= area.x + area.z && local.y >= area.y &&
         local.y <= area.y + area.w;
}

glm::vec2 UiRectUtility::WorldToScreenPoint(const Ref<Camera>& camera, glm::vec3 worldPoint) {
  return glm::vec2(Camera::WorldToScreen(camera.Get()) *
                   glm::vec3(worldPoint.x, worldPoint.y, 1.0f));
}

glm::vec2 UiRectUtility::ScreenCentre(const Ref<UiRect>& rect) {
  const glm::vec4 area = rect->get_rect();
  const glm::vec4 centre =
      rect->WorldMatrix() * glm::vec4(area.x + area.z / 2, area.y + area.w / 2, 0, 1);
  return WorldToScreenPoint(CameraOf(rect->Owner()), glm::vec3(centre));
}

Ref<Camera> UiRectUtility::CameraOf(const Ref<SceneObject>& object) {
  Ref<Canvas> outermost;
  // Climbs to the root without stopping, so with nested canvases the outermost decides the camera
  // and an inner canvas's own camera is ignored.
  for (Ref<SceneObject> at = object; at; at = at->Parent()) {
    if (Ref<Canvas> canvas = at->GetComponent<Canvas>()) outermost = canvas;
  }
  // An inactive or disabled camera counts as none.
  if (!outermost || !outermost->worldCamera || !outermost->worldCamera->IsActiveAndEnabled()) {
    return nullptr;
  }
  return outermost->worldCamera;
}

}  // namespace Engine
