/*
 * Sets up an asset's data, with a texture slot for pictures only, and has a cached asset leave the
 * cache's list as it dies.
 */
#include "engine/assets/asset.h"

#include "engine/assets/asset_cache.h"
#include "engine/render/texture.h"

namespace Engine {

Asset::Asset(std::string name, std::string kind, Bytes bytes)
    : name_(std::move(name)),
      kind_(std::move(kind)),
      bytes_(std::move(bytes)),
      pictureSlot_(kind_ == "picture" ? std::make_shared<TextureSlot>() : nullptr) {}

Asset::~Asset() {
  if (cached_) AssetCache::Forget(this);
}

std::string Asset::Text() const { return std::string(AsText(bytes_)); }

}  // namespace Engine
