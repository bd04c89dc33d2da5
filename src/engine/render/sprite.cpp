/*
 * Describes a rectangle of a texture with a border, and checks both before a sprite is made. The
 * shorter factories all end in the Create that takes a rectangle, so its checks apply to them too;
 * they use the whole texture and a zero border.
 */
#include "engine/render/sprite.h"

#include <filesystem>

#include <fmt/format.h>

#include "base/error.h"

namespace Engine {

Sprite::Sprite(Ref<Texture> texture, glm::vec4 rect, glm::vec4 border, std::string name)
    : texture_(std::move(texture)), rect_(rect), border_(border), name_(std::move(name)) {}

Ref<Sprite> Sprite::Create(Ref<Texture> texture, const std::string& name) {
  const Texture& whole = *texture;
  return Create(texture, glm::vec4(0, 0, whole.Width(), whole.Height()), glm::vec4(0), name);
}

Ref<Sprite> Sprite::Create(Ref<Texture> texture, glm::vec4 rect, glm::vec4 border,
                           const std::string& name) {
  const Texture& whole = *texture;
  // The rectangle is x, y, width and height, not two corners. A NaN fails every comparison and is
  // refused as well.
  const bool inside = rect.x >= 0 && rect.y >= 0 && rect.z > 0 && rect.w > 0 &&
                      rect.x + rect.z <= whole.Width() && rect.y + rect.w <= whole.Height();
  if (!inside)
    throw ArgumentError(fmt::format("the sprite {} does not lie inside its texture", name));
  // Opposite borders may meet but not overlap: with a width of 64, borders of 40 and 30 are
  // refused.
  const bool fits = border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0 &&
                    border.x + border.z <= rect.z && border.y + border.w <= rect.w;
  if (!fits) throw ArgumentError(fmt::format("the border of the sprite {} is too large", name));
  return New<Sprite>(std::move(texture), rect, border, name);
}

Ref<Sprite> Sprite::FromPixels(int width, int height, const Bytes& rgba, const std::string& name) {
  return Create(Texture::FromPixels(width, height, rgba), name);
}

Ref<Sprite> Sprite::Load(const std::string& path) {
  // The name is the file name without folder and extension, so "ui/button.png" gives "button".
  return Create(Texture::Load(path), std::filesystem::path(path).stem().string());
}

}  // namespace Engine
