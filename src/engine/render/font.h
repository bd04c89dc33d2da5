#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "reflect/annotations.h"

/// The UI's one typeface (a Chinese and Latin sans serif from the system's fonts) at the pixel
/// sizes that texts ask for, with each glyph rendered once and kept. Every size shares one open
/// font. Main thread.
namespace Engine {

struct HOST_ONLY Glyph {
  int width = 0;
  int height = 0;
  int advance = 0;
  /// Coverage, 0 to 255, rows from the top; the top row is the line's top.
  std::vector<std::uint8_t> coverage;
};

class HOST_ONLY FontFace {
 public:
  /// The face at `size` pixels (clamped to 1 .. 512); throws `FileError` when no font is found.
  static FontFace& At(int size);

  int LineHeight() const { return lineHeight_; }
  int Ascent() const { return ascent_; }
  const Glyph& GlyphOf(char32_t codepoint);

  ~FontFace();

 private:
  explicit FontFace(int size);
  int size_;
  int lineHeight_ = 0;
  int ascent_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace Engine
