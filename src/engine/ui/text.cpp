/*
 * Draws text from a cached picture and lays it out again only when something that shapes the
 * picture changes. `Paint` works out a pixel size from the screen scale, compares the current
 * settings with those last shown, rebuilds the picture if needed and draws it over the rectangle.
 * Opacity and the material's filter are applied at drawing time, so changing them costs no new
 * layout. The preferred sizes are measured separately, without the cache.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/filtered_texture.h"
#include "engine/render/text_layout.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

// Counts the times `Paint` rebuilds a picture; measuring a preferred size does not add to it.
long layouts = 0;

TextStyle StyleOf(const Text& text, bool wrap) {
  const int anchor = static_cast<int>(text.alignment);
  TextStyle style;
  style.fontSize = text.fontSize;
  // The anchors run left to right, then top to bottom, three to a row.
  const int column = anchor % 3, row = anchor / 3;
  // Anchor 5 is column 2, row 1, which gives 1 across and 0.5 down: right edge, middle height.
  style.alignX = column * 0.5f;
  style.alignY = row * 0.5f;
  style.richText = text.richText;
  style.wrap = wrap;
  style.lineSpacing = text.lineSpacing;
  // Laid out opaque; `Paint` applies the alpha when it draws, so a fade keeps the picture.
  style.color = glm::vec4(glm::vec3(text.color), 1.0f);
  return style;
}

}  // namespace

long Text::LayoutCount() { return layouts; }

float Text::get_preferredWidth() const {
  return LayOutText(text, StyleOf(*this, false), 0, 0).preferred.x;
}

float Text::get_preferredHeight() const {
  const Ref<UiRect> rect = RectOf();
  // Rounded up so that a fraction of a unit does not narrow the wrapping width.
  const int width = rect ? static_cast<int>(std::ceil(rect->Size().x)) : 0;
  return LayOutText(text, StyleOf(*this, horizontalOverflow == HorizontalWrapMode::Wrap), width, 0)
      .preferred.y;
}

void Text::Paint(DrawTarget& canvas, const glm::mat3& toScreen, glm::vec4 rect, float alpha,
                 PixelRect clip) {
  if (text.empty()) return;
  // Glyphs are drawn at the size they show on the screen, in quarter steps so that a small
  // scale animation does not lay the text out each frame.
  const float scale =
      std::clamp(std::round(glm::length(glm::vec2(toScreen[0])) * 4.0f) / 4.0f, 0.25f, 8.0f);
  // A scale of 1.2 rounds to 1.25, and a rectangle 100.5 wide then needs ceil(125.6) = 126 pixels.
  const int width = std::clamp(static_cast<int>(std::ceil(rect.z * scale)), 0, Texture::kMaxSide);
  const int height = std::clamp(static_cast<int>(std::ceil(rect.w * scale)), 0, Texture::kMaxSide);
  const glm::vec4 rgb(glm::vec3(color), 1.0f);
  // This comparison must cover every setting that affects the picture. A new one has to be added
  // here and to `Shown`, or the old picture stays on screen after it changes.
  const bool same = picture_ && shown_.text == text && shown_.fontSize == fontSize &&
                    shown_.alignment == alignment && shown_.richText == richText &&
                    shown_.overflow == horizontalOverflow && shown_.lineSpacing == lineSpacing &&
                    shown_.color == rgb && shown_.width == width && shown_.height == height &&
                    shown_.scale == scale;
  if (!same) {
    ++layouts;
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    TextStyle style = StyleOf(*this, wrap);
    // A tiny scale could round the font size to 0, so it is kept at 1 or more.
    style.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    TextLayout layout = LayOutText(text, style, width, height);
    // Text that does not fit grows the picture past the rectangle, on the sides that alignment
    // gives.
    const int pictureWidth =
        std::min(std::max(width, static_cast<int>(layout.preferred.x)), Texture::kMaxSide);
    const int pictureHeight =
        std::min(std::max(height, static_cast<int>(layout.preferred.y)), Texture::kMaxSide);
    if (pictureWidth != width || pictureHeight != height) {
      // Laid out again because alignment depends on the picture's size, which has just grown.
      layout = LayOutText(text, style, pictureWidth, pictureHeight);
    }
    picture_ = DrawText(layout, style.fontSize, pictureWidth, pictureHeight);
    // The overflow is shared out by alignment: a width of 100 and a picture of 140, centred, give
    // -20, so 20 stick out on each side.
    const float left = (width - pictureWidth) * style.alignX;
    const float top = (height - pictureHeight) * style.alignY;
    // Dividing by the scale returns to the rectangle's units. `top` counts downwards while the
    // rectangle's y grows upwards, hence the sign: bottom-aligned text 20 too tall rises 20 above
    // the top edge.
    pictureQuad_ = glm::vec4(left, -top, pictureWidth, pictureHeight) / scale;
    shown_ = Shown{text,        fontSize, alignment, richText, horizontalOverflow,
                   lineSpacing, rgb,      width,     height,   scale};
  }
  const float x0 = rect.x + pictureQuad_.x;
  const float y1 = rect.y + rect.w + pictureQuad_.y;
  const Texture& texture = FilteredTexture(picture_, material.Get());
  // The tint is white because the picture already holds the text colour; only the alpha remains to
  // be applied.
  canvas.Draw(texture, glm::vec4(0, 0, picture_->Width(), picture_->Height()),
              glm::vec4(x0, y1 - pictureQuad_.w, x0 + pictureQuad_.z, y1), toScreen,
              glm::vec4(1, 1, 1, color.a * alpha), clip);
}

}  // namespace Engine
