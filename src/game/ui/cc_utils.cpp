/*
 * Converts points by way of the engine's cameras. Conversions that start or end in the world need
 * a depth, which is taken from the camera's position or dropped from the result. The UI
 * conversions meet in `Screen2UI`: `ClickPoint2UI` feeds it a touch, and `World2UI` a world point
 * already projected to the screen.
 */
#include "game/ui/cc_utils.h"

#include "base/error.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect_utility.h"
#include "game/ui/ui_camera.h"

namespace {

// Throws when neither the given camera nor a main camera exists, so callers can use the result
// without a check.
Ref<Engine::Camera> OrMain(const Ref<Engine::Camera>& camera) {
  if (camera) return camera;
  const Ref<Engine::Camera> main = Engine::Camera::Main();
  if (!main) throw MissingObjectError("there is no main camera");
  return main;
}

}  // namespace

glm::vec2 CCUtils::World2Screen(glm::vec3 v, const Ref<Engine::Camera>& camera) {
  HOTFIX_STATIC(CCUtils, World2Screen, v, camera);
  return glm::vec2(OrMain(camera)->WorldToScreenPoint(v));
}

glm::vec3 CCUtils::Screen2World(glm::vec2 v, const Ref<Engine::Camera>& camera) {
  HOTFIX_STATIC(CCUtils, Screen2World, v, camera);
  const Ref<Engine::Camera> used = OrMain(camera);
  // The third component is the distance in front of the camera: for a camera at z -10 looking
  // along +z it is 10, which lands on z 0.
  return used->ScreenToWorldPoint({v, -used->GetTransform()->Position().z});
}

glm::vec2 CCUtils::World2Viewport(glm::vec3 v, const Ref<Engine::Camera>& camera) {
  HOTFIX_STATIC(CCUtils, World2Viewport, v, camera);
  return glm::vec2(OrMain(camera)->WorldToViewportPoint(v));
}

glm::vec3 CCUtils::Viewport2World(glm::vec2 v, const Ref<Engine::Camera>& camera) {
  HOTFIX_STATIC(CCUtils, Viewport2World, v, camera);
  const Ref<Engine::Camera> used = OrMain(camera);
  return used->ViewportToWorldPoint({v, -used->GetTransform()->Position().z});
}

glm::vec2 CCUtils::Screen2Viewport(glm::vec2 v, const Ref<Engine::Camera>& camera) {
  HOTFIX_STATIC(CCUtils, Screen2Viewport, v, camera);
  return glm::vec2(OrMain(camera)->ScreenToViewportPoint({v, 0}));
}

glm::vec2 CCUtils::Viewport2Screen(glm::vec2 v, const Ref<Engine::Camera>& camera) {
  HOTFIX_STATIC(CCUtils, Viewport2Screen, v, camera);
  return glm::vec2(OrMain(camera)->ViewportToScreenPoint({v, 0}));
}

glm::vec3 CCUtils::ClickPoint2UI(const Ref<Engine::UiRect>& rect) {
  HOTFIX_STATIC(CCUtils, ClickPoint2UI, rect);
  // Without a touch the result is the rectangle's local origin, and neither `rect` nor the UI
  // camera is looked at.
  if (Engine::Input::get_touchCount() == 0) return {0, 0, 0};
  return {Screen2UI(Engine::Input::GetTouch(0)->position, rect, UiCamera()), 0};
}

glm::vec2 CCUtils::Screen2UI(glm::vec2 v, const Ref<Engine::UiRect>& rect,
                             const Ref<Engine::Camera>& camera) {
  HOTFIX_STATIC(CCUtils, Screen2UI, v, rect, camera);
  if (!rect) throw MissingObjectError("Screen2UI needs a UI rectangle");
  glm::vec2 local{0.0f};
  // The camera is passed on as given; a camera that is none is not replaced by the main one here.
  Engine::UiRectUtility::ScreenPointToLocalPointInRectangle(rect, v, camera, local);
  return local;
}

glm::vec2 CCUtils::World2UI(glm::vec3 v, const Ref<Engine::UiRect>& rect,
                            const Ref<Engine::Camera>& uiCamera,
                            const Ref<Engine::Camera>& worldCamera) {
  HOTFIX_STATIC(CCUtils, World2UI, v, rect, uiCamera, worldCamera);
  // Two cameras take part: `worldCamera` projects the point and falls back to the main camera,
  // while `uiCamera` only maps the screen point into `rect`.
  return Screen2UI(World2Screen(v, worldCamera), rect, uiCamera);
}
