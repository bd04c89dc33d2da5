#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/camera.h"
#include "engine/ui/ui_rect.h"
#include "reflect/hotfix.h"

/// Coordinate conversions for the game's scripts between world, screen, viewport and UI
/// rectangles. A camera that is none means the main camera, except in `Screen2UI`. Main thread.
class HOTFIXABLE CCUtils {
 public:
  static glm::vec2 World2Screen(glm::vec3 v, const Ref<Engine::Camera>& camera);
  /// At the depth -(camera z), which is the world's plane z 0 for a camera looking along +z.
  static glm::vec3 Screen2World(glm::vec2 v, const Ref<Engine::Camera>& camera);
  static glm::vec2 World2Viewport(glm::vec3 v, const Ref<Engine::Camera>& camera);
  static glm::vec3 Viewport2World(glm::vec2 v, const Ref<Engine::Camera>& camera);
  static glm::vec2 Screen2Viewport(glm::vec2 v, const Ref<Engine::Camera>& camera);
  static glm::vec2 Viewport2Screen(glm::vec2 v, const Ref<Engine::Camera>& camera);
  /// Touch 0 as a local point of `rect`, through the UI camera; (x, y, 0).
  static glm::vec3 ClickPoint2UI(const Ref<Engine::UiRect>& rect);
  static glm::vec2 Screen2UI(glm::vec2 v, const Ref<Engine::UiRect>& rect,
                             const Ref<Engine::Camera>& camera);
  static glm::vec2 World2UI(glm::vec3 v, const Ref<Engine::UiRect>& rect,
                            const Ref<Engine::Camera>& uiCamera,
                            const Ref<Engine::Camera>& worldCamera);
};
