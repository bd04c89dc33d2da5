#include "engine/assets/asset_cache.h"

#include <map>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct Cache {
  std::mutex mutex;
  std::map<std::string, Asset*> known;
  std::vector<Ref<Asset>> held;
};

Cache& TheCache() {
  static Cache& cache = *new Cache;
  return cache;
}

}  // namespace

Ref<Asset> AssetCache::Find(const std::string& key) {
  Cache& cache = TheCache();
  const std::lock_guard lock(cache.mutex);
  const auto found = cache.known.find(key);
  // An asset whose last reference went is still listed until its destructor takes the lock.
  if (found == cache.known.end()) return nullptr;
  Ref<Asset> asset = Ref<Asset>::Lock(found->second);
  return asset ? asset : nullptr;
}

void AssetCache::Keep(const std::string& key, const Ref<Asset>& asset) {
  Cache& cache = TheCache();
  const std::lock_guard lock(cache.mutex);
  asset.Get()->cached_ = true;
  cache.known[key] = asset.Get();
  cache.held.push_back(asset);
}

void AssetCache::ReleaseUnused() {
  std::vector<Ref<Asset>> released;
  {
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    released.swap(cache.held);
  }
  // Dropped here, outside the lock, since the last drop runs the destructor that takes it.
}

int AssetCache::KnownCount() {
  Cache& cache = TheCache();
  const std::lock_guard lock(cache.mutex);
  return static_cast<int>(cache.known.size());
}

void AssetCache::Forget(const Asset* asset) {
  Cache& cache = TheCache();
  const std::lock_guard lock(cache.mutex);
  for (auto it = cache.known.begin(); it != cache.known.end(); ++it) {
    if (it->second == asset) {
      cache.known.erase(it);
      return;
    }
  }
}

}  // namespace Engine
