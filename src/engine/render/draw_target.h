#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"
#include "reflect/annotations.h"

/// Whatever the UI is drawn onto: pixels in memory (`SoftwareCanvas`) or a back end's own renderer.
/// Screen coordinates have their origin at the bottom left, y up. Main thread.
namespace Engine {

/// A rectangle of screen pixels, x0 and y0 included, x1 and y1 not.
struct HOST_ONLY PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  bool operator==(const PixelRect&) const = default;
};

class HOST_ONLY DrawTarget {
 public:
  virtual ~DrawTarget() = default;

  /// Makes the target `width` × `height` pixels, for the frame about to be drawn.
  virtual void Resize(int width, int height) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  PixelRect Bounds() const { return {0, 0, Width(), Height()}; }

  /// Fills every pixel with the colour (channels 0 to 1).
  virtual void Clear(glm::vec4 color) = 0;

  /// Draws the texels `source` (x0, y0, x1, y1 from the top left of `texture`) onto the rectangle
  /// `quad` (x0, y0, x1, y1, y up) of a plane that `toScreen` maps to screen pixels, tinted and
  /// blended over what is there, inside `clip`.
  virtual void Draw(const Texture& texture, glm::vec4 source, glm::vec4 quad,
                    const glm::mat3& toScreen, glm::vec4 tint, PixelRect clip) = 0;
};

}  // namespace Engine
