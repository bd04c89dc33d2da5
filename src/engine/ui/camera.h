#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"

/// An orthographic camera looking along +z: it shows `orthographicSize` world units above and
/// below its position and as many to the sides as the screen's aspect gives. Screen points are
/// pixels from the bottom left; viewport points run from 0 to 1; the z of a screen point is the
/// distance in front of the camera. A canvas drawn through a camera fills its view. Main thread.
namespace Engine {

/// Numbered as scenes store them.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  float orthographicSize = 5;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  /// The enabled camera on an active object named "MainCamera", else the first enabled camera;
  /// empty when there is none.
  static Ref<Camera> Main();

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;

  /// World x and y to screen pixels; with no camera, the identity (a canvas drawn over the screen).
  HOST_ONLY static glm::mat3 WorldToScreen(const Camera* camera);

  void OnCreate() override;
};

}  // namespace Engine
