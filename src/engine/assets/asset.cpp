#include "engine/assets/asset.h"

#include "engine/assets/asset_cache.h"

namespace Engine {

Asset::Asset(std::string name, std::string kind, Bytes bytes)
    : name_(std::move(name)), kind_(std::move(kind)), bytes_(std::move(bytes)) {}

Asset::~Asset() {
  if (cached_) AssetCache::Forget(this);
}

std::string Asset::Text() const { return std::string(AsText(bytes_)); }

}  // namespace Engine
