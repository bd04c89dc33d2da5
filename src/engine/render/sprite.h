#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "base/bytes.h"
#include "engine/render/texture.h"
#include "reflect/object.h"

/// A part of a texture that UI images show: its place in the texture (x, y, width, height in
/// texels, from the top left) and the border (left, bottom, right, top) that a sliced image keeps
/// unstretched. One texel is one canvas unit. Immutable once made.
namespace Engine {

class Sprite : public Object {
 public:
  HOST_ONLY Sprite(Ref<Texture> texture, glm::vec4 rect, glm::vec4 border, std::string name);

  /// The whole of `texture`, or the part `rect` of it; throws `ArgumentError` when `rect` leaves
  /// the texture or a border is larger than the sprite.
  static Ref<Sprite> Create(Ref<Texture> texture, const std::string& name);
  static Ref<Sprite> Create(Ref<Texture> texture, glm::vec4 rect, glm::vec4 border,
                            const std::string& name);
  /// A sprite over a new texture of RGBA bytes (see `Texture::FromPixels`).
  static Ref<Sprite> FromPixels(int width, int height, const Bytes& rgba, const std::string& name);
  /// A sprite over a picture file, named after the file without its folder and type.
  static Ref<Sprite> Load(const std::string& path);

  const std::string& Name() const { return name_; }
  Ref<Texture> GetTexture() const { return texture_; }
  glm::vec4 Rect() const { return rect_; }
  glm::vec4 Border() const { return border_; }
  float Width() const { return rect_.z; }
  float Height() const { return rect_.w; }

 private:
  Ref<Texture> texture_;
  glm::vec4 rect_;
  glm::vec4 border_;
  std::string name_;
};

}  // namespace Engine
