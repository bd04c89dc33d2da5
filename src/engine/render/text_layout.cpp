/*
 * Turns UTF-8 text into placed glyphs, and placed glyphs into a texture. `LayOutText` decodes the
 * bytes, strips recognised colour tags while giving each character its colour, cuts the result
 * into lines by summing glyph advances, then aligns the lines in the box. `DrawText` paints such a
 * layout and looks the glyphs up again, so it needs the font size that the layout was made with.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/common.hpp>

#include "engine/render/font.h"

namespace Engine {
namespace {

struct Styled {
  char32_t codepoint;
  glm::vec4 color;
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts a value with or without matching quotes and writes `color` only on success. "#FF8000"
// gives 1, 0.502 (8 * 16 + 0 = 128, over 255) and 0, with alpha left at 1. Names match by exact
// case, so "Red" fails.
bool ParseColor(std::string_view value, glm::vec4& color) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (value.starts_with('#') && (value.size() == 7 || value.size() == 9)) {
    float channels[4] = {0, 0, 0, 1};
    // `i` starts after the "#" and steps over digit pairs; the length of 7 or 9 checked above
    // ensures that `i + 1` is still inside.
    for (size_t i = 1, c = 0; i < value.size(); i += 2, ++c) {
      const int high = Hex(value[i]);
      const int low = Hex(value[i + 1]);
      if (high < 0 || low < 0) return false;
      channels[c] = (high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  static constexpr struct {
    std::string_view name;
    glm::vec4 color;
  } kNamed[] = {{"black", {0, 0, 0, 1}},      {"white", {1, 1, 1, 1}},
                {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
                {"blue", {0, 0, 1, 1}},       {"yellow", {1, 1, 0, 1}},
                {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  for (const auto& named : kNamed) {
    if (named.name == value) {
      color = named.color;
      return true;
    }
  }
  return false;
}

// The characters with their colours; recognised tags leave nothing behind.
std::vector<Styled> Style(const std::u32string& text, const TextStyle& style) {
  std::vector<Styled> styled;
  styled.reserve(text.size());
  // A stack of open colours. The style's own colour at the bottom is never popped, so `back()` is
  // valid even after a stray closing tag.
  std::vector<glm::vec4> colors{style.color};
  for (size_t i = 0; i < text.size(); ++i) {
    if (style.richText && text[i] == U'<') {
      const size_t close = text.find(U'>', i);
      if (close != std::u32string::npos) {
        std::string tag;
        bool plain = true;
        for (size_t j = i + 1; j < close; ++j) {
          // The cast below keeps only the low byte, so U+0163 would turn into "c"; `plain` stops
          // such text from passing as a tag.
          if (text[j] > 0x7F) plain = false;
          tag.push_back(static_cast<char>(text[j]));
        }
        glm::vec4 color;
        if (plain && tag.starts_with("color=") &&
            ParseColor(std::string_view(tag).substr(6), color)) {
          // The style's alpha fades tagged text too: a tag alpha of 0.8 in a style of alpha 0.5
          // gives 0.4. An enclosing tag's alpha does not multiply in.
          colors.push_back(color * glm::vec4(1, 1, 1, style.color.a));
          // Leaves `i` on the ">", which the loop's own increment then passes.
          i = close;
          continue;
        }
        if (plain && tag == "/color" && colors.size() > 1) {
          colors.pop_back();
          i = close;
          continue;
        }
      }
    }
    styled.push_back({text[i], colors.back()});
  }
  return styled;
}

// A plain threshold: each code point from U+2E80 up allows a line break beside it, not Chinese
// characters alone.
bool BreaksAround(char32_t c) { return c >= 0x2E80; }

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  for (size_t i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    const int extra = lead < 0x80         ? 0
                      : (lead >> 5) == 6  ? 1
                      : (lead >> 4) == 14 ? 2
                      : (lead >> 3) == 30 ? 3
                                          : -1;
    // Stops at a byte that cannot lead, or at a sequence that the end of the text cuts off, before
    // the bytes after it are read.
    if (extra < 0 || i + extra >= size) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: five bits with one following byte, four with two,
    // three with three. E4 B8 AD starts as 0x4, becomes 0x138, then U+4E2D.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (bytes[i + k] & 0x3F);
    }
    // The least code point for each length, which refuses overlong forms: C0 80 decodes to 0,
    // below 0x80.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (!valid || c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Skips one byte rather than the whole sequence, so a valid character right after a broken
      // lead byte is still read.
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

TextLayout LayOutText(const std::string& text, const TextStyle& style, int width, int height) {
  FontFace& face = FontFace::At(style.fontSize);
  const std::vector<Styled> styled = Style(DecodeUtf8(text), style);

  // Lines as ranges of `styled`, with their widths.
  struct Line {
    size_t begin;
    size_t end;
    int width;
  };
  std::vector<Line> lines;
  size_t begin = 0;
  int lineWidth = 0;
  size_t lastBreak = std::string::npos;  // first index of the next line when breaking there
  int widthAtBreak = 0;
  for (size_t i = 0; i < styled.size(); ++i) {
    const char32_t c = styled[i].codepoint;
    if (c == U'\n') {
      lines.push_back({begin, i, lineWidth});
      begin = i + 1;
      lineWidth = 0;
      lastBreak = std::string::npos;
      continue;
    }
    const int advance = face.GlyphOf(c).advance;
    // A space never starts a new line and may overhang the width. `i > begin` gives each line at
    // least one character, even when a single glyph is wider than the box.
    if (style.wrap && lineWidth + advance > width && i > begin && c != U' ') {
      // Breaks at the last break point, or in the middle of a word when the line has none. With
      // advances of 10 and a width of 50, "abc def" overflows at "e": `next` is 4, the first line
      // keeps "abc" at 40 - 10 = 30, and "d" moves down.
      size_t next = lastBreak != std::string::npos && lastBreak > begin ? lastBreak : i;
      int kept = next == i ? lineWidth : widthAtBreak;
      size_t end = next;
      // Spaces at a wrapped end would shift centred or right-aligned text, so they leave both the
      // range and its width.
      while (end > begin && styled[end - 1].codepoint == U' ') {
        --end;
        kept -= face.GlyphOf(U' ').advance;
      }
      lines.push_back({begin, end, kept});
      begin = next;
      lineWidth = 0;
      // The characters between the break and `i` were measured on the old line; the new line
      // starts with their width.
      for (size_t j = begin; j < i; ++j) lineWidth += face.GlyphOf(styled[j].codepoint).advance;
      lastBreak = std::string::npos;
    }
    if (c == U' ') {
      lastBreak = i + 1;
      widthAtBreak = lineWidth + advance;
    } else if (BreaksAround(c)) {
      if (i > begin) {
        lastBreak = i;
        widthAtBreak = lineWidth;
      }
    }
    lineWidth += advance;
    if (BreaksAround(c)) {
      lastBreak = i + 1;
      widthAtBreak = lineWidth;
    }
  }
  // Runs for empty text too, so there is at least one line and `lines.size() - 1` below cannot
  // wrap around.
  lines.push_back({begin, styled.size(), lineWidth});

  TextLayout layout;
  const int lineHeight =
      std::max(1, static_cast<int>(std::lround(face.LineHeight() * style.lineSpacing)));
  // Spacing counts between lines but not after the last: three lines of height 20 at spacing 1.5
  // need 30 * 2 + 20 = 80.
  const int total = lineHeight * static_cast<int>(lines.size() - 1) + face.LineHeight();
  int widest = 0;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  layout.preferred = glm::vec2(widest, total);
  // Negative when the text is taller than the box: a total of 80 in a height of 60, centred,
  // starts at -10, and `DrawText` cuts off what lies outside.
  int y = static_cast<int>(std::lround((height - total) * style.alignY));
  for (const Line& line : lines) {
    int x = static_cast<int>(std::lround((width - line.width) * style.alignX));
    for (size_t i = line.begin; i < line.end; ++i) {
      const Glyph& glyph = face.GlyphOf(styled[i].codepoint);
      if (glyph.width > 0) layout.glyphs.push_back({styled[i].codepoint, x, y, styled[i].color});
      x += glyph.advance;
    }
    y += lineHeight;
  }
  return layout;
}

Ref<Texture> DrawText(const TextLayout& layout, int fontSize, int width, int height) {
  width = std::clamp(width, 1, Texture::kMaxSide);
  height = std::clamp(height, 1, Texture::kMaxSide);
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height, 0);
  FontFace& face = FontFace::At(fontSize);
  for (const PlacedGlyph& placed : layout.glyphs) {
    const Glyph& glyph = face.GlyphOf(placed.codepoint);
    const glm::vec4 c = glm::clamp(placed.color, 0.0f, 1.0f);
    // Red goes in the lowest byte, as `Texture` stores it. Without the clamp above, a channel over
    // 1 would spill into its neighbour.
    const std::uint32_t rgb = static_cast<std::uint32_t>(c.r * 255 + 0.5f) |
                              static_cast<std::uint32_t>(c.g * 255 + 0.5f) << 8 |
                              static_cast<std::uint32_t>(c.b * 255 + 0.5f) << 16;
    for (int gy = 0; gy < glyph.height; ++gy) {
      const int y = placed.y + gy;
      if (y < 0 || y >= height) continue;
      for (int gx = 0; gx < glyph.width; ++gx) {
        const int x = placed.x + gx;
        if (x < 0 || x >= width) continue;
        // Scales the glyph's coverage by the colour's alpha: 200 at alpha 0.5 gives 200 * 128 /
        // 255 = 100. The colour itself stays unscaled, since textures hold straight alpha.
        const int coverage =
            glyph.coverage[gy * glyph.width + gx] * static_cast<int>(c.a * 255 + 0.5f) / 255;
        if (coverage == 0) continue;
        std::uint32_t& pixel = pixels[static_cast<size_t>(y) * width + x];
        // Overlapping glyphs keep the stronger coverage.
        if (static_cast<int>(pixel >> 24) < coverage)
          pixel = rgb | static_cast<std::uint32_t>(coverage) << 24;
      }
    }
  }
  return New<Texture>(width, height, std::move(pixels));
}

}  // namespace Engine
