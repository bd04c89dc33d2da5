#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"

/// Named sprites that belong together, usually parts of one texture. Whoever loads an atlas fills
/// it; scripts look sprites up by name. Main thread.
namespace Engine {

class SpriteAtlas : public Object {
 public:
  SpriteAtlas() = default;
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }

  /// The sprite of that name; with a "(Clone)" ending, the name without it. Empty when missing.
  Ref<Sprite> GetSprite(const std::string& name) const;
  std::vector<Ref<Sprite>> GetSprites() const { return sprites_; }

  /// Adds a sprite, replacing one of the same name.
  void Add(Ref<Sprite> sprite);

 private:
  std::string name_;
  std::vector<Ref<Sprite>> sprites_;
};

}  // namespace Engine
