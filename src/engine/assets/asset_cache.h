#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "reflect/annotations.h"

/// The built-in resources' cache: it knows every asset loaded from a path without holding it, so
/// that one that is still referenced somewhere is given again, and it holds each loaded asset
/// until `ReleaseUnused` lets go of them all. What nothing else holds then goes. Any thread.
namespace Engine {

class HOST_ONLY AssetCache {
 public:
  /// The asset known under that key, when it is still alive.
  static Ref<Asset> Find(const std::string& key);
  /// Knows and holds `asset` under `key`.
  static void Keep(const std::string& key, const Ref<Asset>& asset);
  /// Lets go of every hold; the assets that somebody else holds stay known.
  static void ReleaseUnused();
  /// How many assets are known, alive or not yet gone.
  static int KnownCount();

 private:
  friend class Asset;
  static void Forget(const Asset* asset);
};

}  // namespace Engine
