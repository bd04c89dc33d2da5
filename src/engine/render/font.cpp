/*
 * Renders glyphs through SDL_ttf into coverage maps and caches them in one face per pixel size.
 * The faces share a single font handle that is resized on demand, so code that needs the handle
 * gets it through FontAt, which opens the library and the font on first use. Faces and the handle
 * live until the process ends.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "base/error.h"
#include "base/files.h"
#include "base/system_library.h"

// The font library, with the shaping and rasterising libraries under it, opens with the first
// text rather than with the program.
#define TTF_CALL(function) SYSTEM_CALL("libSDL2_ttf-2.0.so.0", function)

namespace Engine {
namespace {

// The typeface that the client's packages install.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
};

const char* FontFile() {
  for (const char* file : kFontFiles) {
    if (Files::IsFile(file)) return file;
  }
  throw FileError("no font for texts: install fonts-wqy-microhei");
}

std::map<int, std::unique_ptr<FontFace>>& Faces() {
  static auto& faces = *new std::map<int, std::unique_ptr<FontFace>>;
  return faces;
}

// The one open font that every size shares, set to the size of the face that used it last: each
// face renders a glyph only once, so the size changes seldom.
struct SharedFont {
  TTF_Font* font = nullptr;
  int size = 0;
};

SharedFont& TheFont() {
  static auto& font = *new SharedFont;
  return font;
}

// Call this before each use of the handle, since another face may have resized it in between. If
// opening fails, the pointer stays null and the next call tries again.
TTF_Font* FontAt(int size) {
  SharedFont& shared = TheFont();
  if (!shared.font) {
    if (!TTF_CALL(TTF_WasInit)() && TTF_CALL(TTF_Init)() != 0)
      throw FileError(std::string("cannot start text drawing: ") + SDL_GetError());
    const char* file = FontFile();
    shared.font = TTF_CALL(TTF_OpenFont)(file, size);
    if (!shared.font)
      throw FileError(std::string(file) + ": cannot open the font: " + SDL_GetError());
    shared.size = size;
  }
  if (shared.size != size) {
    if (TTF_CALL(TTF_SetFontSize)(shared.font, size) != 0)
      throw FileError(std::string("cannot size the font: ") + SDL_GetError());
    // Recorded only after the resize succeeded, so a failure is not mistaken for the new size
    // later.
    shared.size = size;
  }
  return shared.font;
}

}  // namespace

FontFace& FontFace::At(int size) {
  // Clamped before the lookup, so that sizes 600 and 512 share one face.
  size = std::clamp(size, 1, 512);
  auto& faces = Faces();
  const auto found = faces.find(size);
  if (found != faces.end()) return *found->second;
  // The face is built before it is inserted, so a constructor that throws leaves no entry behind.
  // Entries are not removed, which keeps returned references valid.
  return *faces.emplace(size, std::unique_ptr<FontFace>(new FontFace(size))).first->second;
}

FontFace::FontFace(int size) : size_(size) {
  TTF_Font* font = FontAt(size);
  lineHeight_ = TTF_CALL(TTF_FontLineSkip)(font);
  ascent_ = TTF_CALL(TTF_FontAscent)(font);
}

FontFace::~FontFace() = default;

const Glyph& FontFace::GlyphOf(char32_t codepoint) {
  const auto found = glyphs_.find(codepoint);
  if (found != glyphs_.end()) return found->second;
  TTF_Font* font = FontAt(size_);
  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  // If the metrics cannot be read, the advance stays 0.
  if (TTF_CALL(TTF_GlyphMetrics32)(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    glyph.advance = advance;
  }
  // The space and the control characters below it get an advance but no bitmap.
  if (codepoint > ' ') {
    SDL_Surface* rendered =
        TTF_CALL(TTF_RenderGlyph32_Blended)(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (rendered) {
      // The conversion fixes the byte order, so the fourth byte of each pixel is alpha. The glyph
      // is drawn in opaque white, which leaves its shape in that alpha.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(rendered);
      if (rgba) {
        glyph.width = rgba->w;
        glyph.height = rgba->h;
        glyph.coverage.resize(static_cast<size_t>(rgba->w) * rgba->h);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
          // Rows are found by pitch because a surface may pad them beyond width times 4 bytes.
          const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
          for (int x = 0; x < rgba->w; ++x) glyph.coverage[y * rgba->w + x] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
      }
    }
  }
  // A glyph that failed to render is stored too, with empty coverage, and is not tried again.
  // References into an unordered_map survive later insertions.
  return glyphs_.emplace(codepoint, std::move(glyph)).first->second;
}

}  // namespace Engine
