#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

/// Spins its object about its vertical axis at 100 degrees a second.
class Rotate : public Engine::Component {
 public:
  void OnFirstFrame() override;
  void OnFrame() override;

  /// Euler angles in degrees.
  glm::vec3 angle{0.0f};
};
