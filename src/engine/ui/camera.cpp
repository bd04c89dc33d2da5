/*
 * Converts points between world, screen and viewport, and finds the camera in use. World
 * conversions share the matrix of WorldToScreen or its inverse, and viewport ones go by way of
 * screen pixels, so the directions agree. Each camera enters a shared list on creation, which Main
 * searches after clearing out empty references.
 */
#include "engine/ui/camera.h"

#include <algorithm>
#include <vector>

#include <glm/matrix.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/screen.h"

namespace Engine {
namespace {

std::vector<Ref<Camera>>& Cameras() {
  static auto& cameras = *new std::vector<Ref<Camera>>;
  return cameras;
}

glm::vec2 ScreenSize() {
  // At least one pixel each way, so that callers can divide by the size.
  return glm::vec2(std::max(Screen::Width(), 1), std::max(Screen::Height(), 1));
}

}  // namespace

void Camera::OnCreate() {
  std::erase_if(Cameras(), [](const Ref<Camera>& camera) { return !camera; });
  Cameras().push_back(RefTo(this));
}

Ref<Camera> Camera::Main() {
  std::erase_if(Cameras(), [](const Ref<Camera>& camera) { return !camera; });
  Ref<Camera> first;
  // Walks in order of creation, so the fallback is the earliest created camera that is enabled.
  for (const Ref<Camera>& camera : Cameras()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (camera->Owner()->Name() == "MainCamera") return camera;
    if (!first) first = camera;
  }
  return first;
}

glm::mat3 Camera::WorldToScreen(const Camera* camera) {
  if (!camera) return glm::mat3(1.0f);
  const glm::vec2 screen = ScreenSize();
  const glm::vec3 position = camera->GetTransform()->Position();
  // Pixels per world unit: a height of 1080 and a size of 5 give 108. The lower bound prevents a
  // division by zero.
  const float scale = screen.y / (2.0f * std::max(camera->orthographicSize, 1e-6f));
  glm::mat3 map(scale);
  // The translation puts the camera's position at the screen's centre: at x = 2, scale 108 and
  // width 1920 it is 960 - 216 = 744, and 2 * 108 + 744 = 960.
  map[2] = glm::vec3(screen * 0.5f - glm::vec2(position) * scale, 1.0f);
  return map;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 p = WorldToScreen(this) * glm::vec3(world.x, world.y, 1.0f);
  // Depth bypasses the matrix; ScreenToWorldPoint adds the camera's z back.
  return glm::vec3(p.x, p.y, world.z - GetTransform()->Position().z);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const glm::vec3 p = glm::inverse(WorldToScreen(this)) * glm::vec3(screen.x, screen.y, 1.0f);
  return glm::vec3(p.x, p.y, GetTransform()->Position().z + screen.z);
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
  const glm::vec2 size = ScreenSize();
  return glm::vec3(screen.x / size.x, screen.y / size.y, screen.z);
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
  const glm::vec2 size = ScreenSize();
  return glm::vec3(viewport.x * size.x, viewport.y * size.y, viewport.z);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

}  // namespace Engine
