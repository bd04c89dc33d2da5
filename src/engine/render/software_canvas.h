#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/draw_target.h"
#include "engine/render/texture.h"
#include "reflect/annotations.h"

/// A picture in memory that textured quads are drawn onto, pixel by pixel: the drawing of the
/// headless back end and of screenshots. Screen coordinates have their origin at the bottom left, y
/// up; the pixels are kept with rows from the top. Reusing a canvas of the same size allocates
/// nothing.
namespace Engine {

class HOST_ONLY SoftwareCanvas : public DrawTarget {
 public:
  void Resize(int width, int height) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void Clear(glm::vec4 color) override;

  void Draw(const Texture& texture, glm::vec4 source, glm::vec4 quad, const glm::mat3& toScreen,
            glm::vec4 tint, PixelRect clip) override;

  /// Rows from the top, RGBA bytes in memory order.
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
  Ref<Texture> Snapshot() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace Engine
