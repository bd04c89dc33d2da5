#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

/// The layout of a UI rectangle as a template writes it: when the object is made, these values
/// go to the object's rectangle (made when it has none). Templates name it beside their other
/// components; it does nothing afterwards. Main thread.
class RectLayout : public Engine::Component {
 public:
  void OnCreate() override;

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 anchoredPosition{0.0f};
};
