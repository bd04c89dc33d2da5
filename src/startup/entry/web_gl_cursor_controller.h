#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

/// Keeps a cursor picture under the mouse on the browser and desktop builds: each frame the mouse
/// position becomes a point of the parent's UI rectangle, and the object moves there. Sits in
/// their scenes and templates; main thread.
class WebGLCursorController : public Engine::Component {
 public:
  void OnFrame() override;

  /// The mouse in the parent's local UI space, as of the last frame.
  glm::vec2 localPos{0.0f};
};
