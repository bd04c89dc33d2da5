#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/draw_target.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

/// What a UI element shows: the base of images and texts. Its colour tints it, its material
/// filters it, and with `raycastTarget` it catches pointers. One to an object. Main thread.
namespace Engine {

class UiRect;

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  /// Empty for the default look.
  Ref<Material> material;
  bool raycastTarget = true;

  /// The rectangle of the object; empty when it has none.
  Ref<UiRect> RectOf() const;

  /// Draws onto `canvas`; `toScreen` maps the rectangle's plane to screen pixels, `alpha` is the
  /// opacity of the fade groups above.
  HOST_ONLY virtual void Paint(DrawTarget& canvas, const glm::mat3& toScreen, glm::vec4 rect,
                               float alpha, PixelRect clip) = 0;
};

}  // namespace Engine
