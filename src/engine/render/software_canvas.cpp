/*
 * Draws textured quads by walking screen pixels and mapping each centre back to a texel. Draw
 * bounds the transformed quad, inverts the transform, narrows every row to the pixels whose
 * centres lie inside, then steps through the texture in fixed point and copies or blends. It
 * samples the nearest texel without smoothing. Colours are 32-bit words with red in the lowest
 * byte and alpha in the highest, as in the textures.
 */
#include "engine/render/software_canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Engine {
namespace {

std::uint32_t Pack(glm::vec4 c) {
  // Adding 0.5 makes the truncating casts round to the nearest value.
  const glm::vec4 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
  return static_cast<std::uint32_t>(b.r) | static_cast<std::uint32_t>(b.g) << 8 |
         static_cast<std::uint32_t>(b.b) << 16 | static_cast<std::uint32_t>(b.a) << 24;
}

// Narrows [first, end) to the steps k at which start + k * step lies in [low, high).
void InsideSpan(float start, float step, float low, float high, int& first, int& end) {
  // With almost no step every pixel of the row sits at the same coordinate, so the row is either
  // wholly in or wholly out, and dividing by the step would be meaningless.
  if (std::abs(step) < 1e-9f) {
    if (start < low || start >= high) end = first;
    return;
  }
  float enter = (low - start) / step;
  float leave = (high - start) / step;
  if (step < 0) std::swap(enter, leave);
  // Rounding both limits up gives the first step inside and the first one past the end. With start
  // 0.5, step 1, low 2 and high 5, the limits 1.5 and 4.5 become 2 and 5, so steps 2, 3 and 4
  // remain.
  first = std::max(first, static_cast<int>(std::ceil(std::max(enter, -1e9f))));
  end = std::min(end, static_cast<int>(std::ceil(std::min(leave, 1e9f))));
}

// Source over `under` with coverage a (0 to 255), red and blue in one word, green and alpha in
// another; each lane is divided by 255 with rounding.
std::uint32_t Blend(std::uint32_t under, int r, int g, int b, int a) {
  const std::uint32_t keep = 255 - static_cast<std::uint32_t>(a);
  const std::uint32_t ua = static_cast<std::uint32_t>(a);
  // A lane reaches at most 255 * 255 + 128 = 65153, so it fits its 16 bits and nothing carries
  // into its neighbour.
  std::uint32_t rb =
      (under & 0x00FF00FFu) * keep +
      ((static_cast<std::uint32_t>(r) * ua) | (static_cast<std::uint32_t>(b) * ua) << 16) +
      0x00800080u;
  // Adding the lane's own high byte before the shift turns a division by 256 into one by 255. For
  // 100 under 200 at coverage 51 the lane holds 30600 + 128, and the result is 120, exactly 30600
  // / 255.
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ga = ((under >> 8) & 0x00FF00FFu) * keep +
                     ((static_cast<std::uint32_t>(g) * ua) | (255u * ua) << 16) + 0x00800080u;
  // Green and alpha already stand in the upper byte of their lanes, where the packed word wants
  // them, so the mask replaces the shift. An opaque pixel underneath stays opaque.
  ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ga;
}

}  // namespace

void SoftwareCanvas::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Existing pixel values are not erased, and a new width shifts them to other places, so call
  // Clear before drawing a new frame.
  pixels_.resize(static_cast<size_t>(width_) * height_);
}

void SoftwareCanvas::Clear(glm::vec4 color) {
  std::fill(pixels_.begin(), pixels_.end(), Pack(color));
}

void SoftwareCanvas::Draw(const Texture& texture, glm::vec4 source, glm::vec4 quad,
                          const glm::mat3& toScreen, glm::vec4 tint, PixelRect clip) {
  if (texture.Width() == 0 || texture.Height() == 0 || tint.a <= 0.0f) return;
  const float quadWidth = quad.z - quad.x;
  const float quadHeight = quad.w - quad.y;
  // The negated comparison also turns away NaN. A quad without area would cause a division by zero
  // in the scales below.
  if (!(std::abs(quadWidth) > 1e-6f) || !(std::abs(quadHeight) > 1e-6f)) return;
  const float determinant = glm::determinant(toScreen);
  // A transform that flattens the plane has no inverse to map pixels back with.
  if (!(std::abs(determinant) > 1e-12f) || !std::isfinite(determinant)) return;

  // The screen bounds of the quad's corners, inside the clip and the canvas.
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const glm::vec2 corner : {glm::vec2(quad.x, quad.y), glm::vec2(quad.z, quad.y),
                                 glm::vec2(quad.x, quad.w), glm::vec2(quad.z, quad.w)}) {
    const glm::vec3 p = toScreen * glm::vec3(corner, 1.0f);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // One infinite bound makes the sum infinite or NaN, so a single test covers all four.
  if (!std::isfinite(minX + maxX + minY + maxY)) return;
  // Floor and ceil widen the box to whole pixels. It may be larger than a rotated quad, because
  // InsideSpan does the exact test for each row.
  const int x0 = std::max({clip.x0, 0, static_cast<int>(std::floor(std::max(minX, -1e6f)))});
  const int y0 = std::max({clip.y0, 0, static_cast<int>(std::floor(std::max(minY, -1e6f)))});
  const int x1 = std::min({clip.x1, width_, static_cast<int>(std::ceil(std::min(maxX, 1e6f)))});
  const int y1 = std::min({clip.y1, height_, static_cast<int>(std::ceil(std::min(maxY, 1e6f)))});
  if (x0 >= x1 || y0 >= y1) return;

  // Screen to texels: the inverse map to the plane, then the quad's share of the source.
  const glm::mat3 toPlane = glm::inverse(toScreen);
  // Texels per unit of the plane: 32 texels across a quad 64 wide give 0.5.
  const float uScale = (source.z - source.x) / quadWidth;
  const float vScale = (source.w - source.y) / quadHeight;
  const int texWidth = texture.Width();
  // Sampling is held to this inclusive range so that rounding at an edge does not pick up a
  // neighbouring picture in the same texture. Source x from 16 to 32 allows texels 16 to 31; min
  // and max also permit a mirrored source.
  const int srcX0 =
      std::clamp(static_cast<int>(std::floor(std::min(source.x, source.z))), 0, texWidth - 1);
  const int srcX1 =
      std::clamp(static_cast<int>(std::ceil(std::max(source.x, source.z))) - 1, 0, texWidth - 1);
  const int srcY0 = std::clamp(static_cast<int>(std::floor(std::min(source.y, source.w))), 0,
                               texture.Height() - 1);
  const int srcY1 = std::clamp(static_cast<int>(std::ceil(std::max(source.y, source.w))) - 1, 0,
                               texture.Height() - 1);
  // Held until the drawing ends, because the raw pointer below reads from it.
  const TexturePixels held = texture.Pixels();
  const std::uint32_t* texels = held->data();
  // The first column of the inverse is the move in the plane for one pixel to the right. It is the
  // same everywhere because the transform is taken as affine, with no perspective divide.
  const glm::vec2 stepX(toPlane[0]);
  const float qMinX = std::min(quad.x, quad.z), qMaxX = std::max(quad.x, quad.z);
  const float qMinY = std::min(quad.y, quad.w), qMaxY = std::max(quad.y, quad.w);
  // Here 256 stands for 1, so a shift by 8 replaces a division: a tint of 0.5 becomes 128 and
  // turns 200 into 100. Colour tints may exceed 1, since the results are capped at 255 later.
  const int tr = static_cast<int>(tint.r * 256.0f + 0.5f);
  const int tg = static_cast<int>(tint.g * 256.0f + 0.5f);
  const int tb = static_cast<int>(tint.b * 256.0f + 0.5f);
  const int ta = static_cast<int>(std::min(tint.a, 1.0f) * 256.0f + 0.5f);
  // An untinted opaque texel is copied as it is.
  const bool plain = tr == 256 && tg == 256 && tb == 256 && ta == 256;

  for (int y = y0; y < y1; ++y) {
    // Screen y grows upwards while rows are stored from the top, so y = 0 in a canvas 100 high is
    // row 99.
    std::uint32_t* row = pixels_.data() + static_cast<size_t>(height_ - 1 - y) * width_;
    // Starting afresh from the pixel centre on each row keeps fixed-point error from building up
    // down the picture.
    const glm::vec2 start(toPlane * glm::vec3(x0 + 0.5f, y + 0.5f, 1.0f));
    // The pixels of this row whose centres fall inside the quad, found once for the row.
    int first = 0;
    int end = x1 - x0;
    InsideSpan(start.x, stepX.x, qMinX, qMaxX, first, end);
    InsideSpan(start.y, stepX.y, qMinY, qMaxY, first, end);
    if (first >= end) continue;
    // Texel coordinates step evenly along the row, in 16.16 fixed point.
    const float u0 = source.x + (start.x + first * stepX.x - quad.x) * uScale;
    // Texture rows run downwards, so the quad's lower edge reads at source.w and v falls as y
    // rises.
    const float v0 = source.w - (start.y + first * stepX.y - quad.y) * vScale;
    std::int64_t u = static_cast<std::int64_t>(u0 * 65536.0f);
    std::int64_t v = static_cast<std::int64_t>(v0 * 65536.0f);
    const std::int64_t du = static_cast<std::int64_t>(stepX.x * uScale * 65536.0f);
    const std::int64_t dv = static_cast<std::int64_t>(-stepX.y * vScale * 65536.0f);
    for (int x = x0 + first; x < x0 + end; ++x, u += du, v += dv) {
      // The shift drops the fraction: 3.75 is stored as 245760 and gives texel 3.
      const int tu = std::clamp(static_cast<int>(u >> 16), srcX0, srcX1);
      const int tv = std::clamp(static_cast<int>(v >> 16), srcY0, srcY1);
      const std::uint32_t texel = texels[static_cast<size_t>(tv) * texWidth + tu];
      // Alpha is the top byte, so this comparison holds exactly when it is 255.
      if (plain && texel >= 0xFF000000u) {
        row[x] = texel;
        continue;
      }
      const int a = static_cast<int>(texel >> 24) * ta >> 8;
      if (a == 0) continue;
      const int r = std::min(static_cast<int>(texel & 0xFF) * tr >> 8, 255);
      const int g = std::min(static_cast<int>((texel >> 8) & 0xFF) * tg >> 8, 255);
      const int b = std::min(static_cast<int>((texel >> 16) & 0xFF) * tb >> 8, 255);
      row[x] = Blend(row[x], r, g, b, a);
    }
  }
}

Ref<Texture> SoftwareCanvas::Snapshot() const { return New<Texture>(width_, height_, pixels_); }

}  // namespace Engine
