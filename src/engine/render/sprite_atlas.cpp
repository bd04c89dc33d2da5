/*
 * Keeps sprites in a plain list and searches it by name from the front.
 */
#include "engine/render/sprite_atlas.h"

#include <algorithm>

namespace Engine {

Ref<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  std::string_view wanted = name;
  // One ending of seven characters goes: "gem(Clone)" finds "gem", while "gem(Clone)(Clone)" looks
  // for "gem(Clone)".
  if (wanted.ends_with("(Clone)")) wanted.remove_suffix(7);
  for (const Ref<Sprite>& sprite : sprites_) {
    if (sprite->Name() == wanted) return sprite;
  }
  return nullptr;
}

void SpriteAtlas::Add(Ref<Sprite> sprite) {
  const std::string& name = sprite->Name();
  const auto same = std::find_if(sprites_.begin(), sprites_.end(),
                                 [&](const Ref<Sprite>& known) { return known->Name() == name; });
  if (same != sprites_.end()) {
    *same = std::move(sprite);
  } else {
    sprites_.push_back(std::move(sprite));
  }
}

}  // namespace Engine
