#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/draw_target.h"

struct SDL_Renderer;
struct SDL_Texture;

/// Draws the UI's textured quads with an SDL renderer: each quad is two triangles through
/// `SDL_RenderGeometry`, so the blending and sampling happen where the renderer does them. Each
/// texture is uploaded once and kept while frames use it and the texture lives; textures never
/// change, so a texture's serial names its upload. The renderer belongs to the back end; main
/// thread.
namespace Engine {

class HOST_ONLY SdlQuadRenderer : public DrawTarget {
 public:
  explicit SdlQuadRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlQuadRenderer() override;
  SdlQuadRenderer(const SdlQuadRenderer&) = delete;
  SdlQuadRenderer& operator=(const SdlQuadRenderer&) = delete;

  void Resize(int width, int height) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear(glm::vec4 color) override;
  void Draw(const Texture& texture, glm::vec4 source, glm::vec4 quad, const glm::mat3& toScreen,
            glm::vec4 tint, PixelRect clip) override;

  /// Lets go of the uploads whose texture is gone and of those that no frame used for a while; the
  /// back end calls it after each frame.
  void EndFrame();
  int UploadCount() const { return static_cast<int>(uploads_.size()); }

 private:
  struct Upload {
    SDL_Texture* texture;
    std::weak_ptr<const void> source;
    std::int64_t lastFrame;
  };

  SDL_Texture* UploadOf(const Texture& texture);
  void ClipTo(PixelRect clip);

  SDL_Renderer* renderer_;
  int width_ = 0;
  int height_ = 0;
  std::int64_t frame_ = 0;
  PixelRect clip_;
  bool clipped_ = false;
  std::unordered_map<std::uint64_t, Upload> uploads_;
};

}  // namespace Engine
