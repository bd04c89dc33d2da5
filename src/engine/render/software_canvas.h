#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"
#include "reflect/annotations.h"

/// A picture in memory that textured quads are drawn onto, pixel by pixel: the drawing of both
/// back ends, and of screenshots. Screen coordinates have their origin at the bottom left, y up;
/// the pixels are kept with rows from the top. Reusing a canvas of the same size allocates nothing.
namespace Engine {

/// A rectangle of screen pixels, x0 and y0 included, x1 and y1 not.
struct HOST_ONLY PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

class HOST_ONLY SoftwareCanvas {
 public:
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelRect Bounds() const { return {0, 0, width_, height_}; }

  /// Fills every pixel with the colour (channels 0 to 1).
  void Clear(glm::vec4 color);

  /// Draws the texels `source` (x0, y0, x1, y1 from the top left of `texture`) onto the rectangle
  /// `quad` (x0, y0, x1, y1, y up) of a plane that `toScreen` maps to screen pixels, tinted and
  /// blended over what is there, inside `clip`.
  void Draw(const Texture& texture, glm::vec4 source, glm::vec4 quad, const glm::mat3& toScreen,
            glm::vec4 tint, PixelRect clip);

  /// Rows from the top, RGBA bytes in memory order.
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
  Ref<Texture> Snapshot() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace Engine
