#include "engine/sdl/sdl_quad_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace Engine {
namespace {

// An upload that no frame drew for this many frames goes, so a panel shown again soon is not
// uploaded again. One whose texture is gone (a video's last picture, a closed panel) goes at the
// end of its frame: nothing can draw it again, and the pictures of a video would otherwise pile
// up for that long.
constexpr std::int64_t kKeepFrames = 120;

Uint8 Channel(float value) {
  return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

SdlQuadRenderer::~SdlQuadRenderer() {
  for (const auto& [serial, upload] : uploads_) SDL_DestroyTexture(upload.texture);
}

void SdlQuadRenderer::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
}

void SdlQuadRenderer::Clear(glm::vec4 color) {
  ClipTo(Bounds());
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                         Channel(color.a));
  SDL_RenderClear(renderer_);
}

void SdlQuadRenderer::ClipTo(PixelRect clip) {
  if (clip == Bounds()) {
    if (clipped_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    return;
  }
  if (clipped_ && clip == clip_) return;
  // The renderer's rows run from the top.
  const SDL_Rect rect{clip.x0, height_ - clip.y1, clip.x1 - clip.x0, clip.y1 - clip.y0};
  SDL_RenderSetClipRect(renderer_, &rect);
  clip_ = clip;
  clipped_ = true;
}

SDL_Texture* SdlQuadRenderer::UploadOf(const Texture& texture) {
  const auto found = uploads_.find(texture.Serial());
  if (found != uploads_.end()) {
    found->second.lastFrame = frame_;
    return found->second.texture;
  }
  SDL_Texture* upload =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                        texture.Width(), texture.Height());
  if (!upload) {
    Log::Warning(std::string("a picture cannot be drawn: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(upload, nullptr, texture.Pixels()->data(), texture.Width() * 4);
  SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_BLEND);
  // The display keeps its own copy; the texture decodes its pixels again if anything reads them.
  texture.ReleasePixels();
  uploads_.emplace(texture.Serial(), Upload{upload, texture.Lifetime(), frame_});
  return upload;
}

void SdlQuadRenderer::Draw(const Texture& texture, glm::vec4 source, glm::vec4 quad,
                           const glm::mat3& toScreen, glm::vec4 tint, PixelRect clip) {
  if (texture.Width() == 0 || texture.Height() == 0 || tint.a <= 0.0f) return;
  const PixelRect inside{std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, width_),
                         std::min(clip.y1, height_)};
  if (inside.Empty()) return;
  SDL_Texture* upload = UploadOf(texture);
  if (!upload) return;
  ClipTo(inside);

  // The quad's bottom edge shows the source's bottom row: source rows run from the top.
  const float w = static_cast<float>(texture.Width());
  const float h = static_cast<float>(texture.Height());
  const glm::vec2 corners[4] = {
      {quad.x, quad.y}, {quad.z, quad.y}, {quad.z, quad.w}, {quad.x, quad.w}};
  const glm::vec2 uvs[4] = {{source.x / w, source.w / h},
                            {source.z / w, source.w / h},
                            {source.z / w, source.y / h},
                            {source.x / w, source.y / h}};
  const SDL_Color color{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 at = toScreen * glm::vec3(corners[i], 1.0f);
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
    vertices[i] = SDL_Vertex{SDL_FPoint{at.x, static_cast<float>(height_) - at.y}, color,
                             SDL_FPoint{uvs[i].x, uvs[i].y}};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, upload, vertices, 4, kIndices, 6);
}

void SdlQuadRenderer::EndFrame() {
  ++frame_;
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.source.expired() || frame_ - it->second.lastFrame > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
