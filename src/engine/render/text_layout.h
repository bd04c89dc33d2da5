#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"
#include "reflect/annotations.h"

/// Lays out and draws UI text: UTF-8 (invalid bytes show as U+FFFD), lines broken at "\n", wrapped
/// at spaces and between Chinese characters, aligned in a box, and coloured by `<color=#RRGGBB>`,
/// `<color=#RRGGBBAA>` or `<color=name>` … `</color>` when rich text is on (other tags show as
/// they stand). Main thread.
namespace Engine {

struct HOST_ONLY TextStyle {
  int fontSize = 14;
  /// 0 left, 0.5 centre, 1 right; 0 top, 0.5 middle, 1 bottom.
  float alignX = 0;
  float alignY = 0;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1;
  glm::vec4 color{1.0f};
};

struct HOST_ONLY PlacedGlyph {
  char32_t codepoint;
  int x;
  int y;  // from the top of the box
  glm::vec4 color;
};

struct HOST_ONLY TextLayout {
  std::vector<PlacedGlyph> glyphs;
  /// The size that the text needs, wrapped at the box's width when wrapping.
  glm::vec2 preferred{0.0f};
};

/// The code points of UTF-8 text.
HOST_ONLY std::u32string DecodeUtf8(const std::string& text);

/// Places the glyphs of `text` in a box of `width` × `height` pixels.
HOST_ONLY TextLayout LayOutText(const std::string& text, const TextStyle& style, int width,
                                int height);

/// Draws a layout into a new texture of the box's size; white glyphs take the layout's colours.
HOST_ONLY Ref<Texture> DrawText(const TextLayout& layout, int fontSize, int width, int height);

}  // namespace Engine
