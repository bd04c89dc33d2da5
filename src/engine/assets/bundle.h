#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/load_request.h"

/// A bundle: a zip of assets, opened from a file. Opening reads and checks every entry (paths that
/// stay inside, sizes below the limits, reads bounded by the listed size, checksums), so a damaged
/// or hostile file fails at once with an error that names it, and an open bundle never touches its
/// file again. Assets are decoded on first load and kept by the bundle until it is unloaded; an
/// asset is found by its name ("core"), its file name ("core.lua.txt") or its path. Main thread.
namespace Engine {

class Bundle : public Object {
 public:
  HOST_ONLY explicit Bundle(std::string name);
  ~Bundle() override;

  /// Opens the file; empty, after an error line that names it, when it is missing or damaged.
  static Ref<Bundle> LoadFromFile(const std::string& path);
  /// The same, reported done in the next frame.
  static Ref<LoadRequest> LoadFromFileAsync(const std::string& path);
  /// Opens the file or throws the `FileError` or `FormatError` that names it.
  HOST_ONLY static Ref<Bundle> Open(const std::string& path);

  bool IsAlive() const override { return !unloaded_; }

  /// The file name: the bundle's name in its manifest.
  const std::string& Name() const { return name_; }
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(const std::string& name) const;

  /// The asset of that name whose type is, or derives from, `typeName` ("" for any); empty when
  /// there is none. A damaged asset is an error line that names it, and empty.
  Ref<Asset> LoadAsset(const std::string& name, const std::string& typeName);
  Ref<Asset> LoadAsset(const std::string& name) { return LoadAsset(name, ""); }
  Ref<LoadRequest> LoadAssetAsync(const std::string& name, const std::string& typeName);
  Ref<LoadRequest> LoadAssetAsync(const std::string& name) { return LoadAssetAsync(name, ""); }

  /// Every asset of that type ("" for all).
  std::vector<Ref<Asset>> LoadAllAssets(const std::string& typeName);

  /// Closes the bundle; with `unloadAllLoadedObjects` the assets taken from it are destroyed too,
  /// otherwise they live on for whoever holds them.
  void Unload(bool unloadAllLoadedObjects);

  /// The same as `LoadAsset`, as a `T`.
  template <class T>
  HOST_ONLY Ref<T> Load(const std::string& name) {
    for (const std::string& path : PathsNamed(name)) {
      if (Ref<T> asset = Decoded(path).template As<T>()) return asset;
    }
    return nullptr;
  }

 private:
  struct Contents;

  std::vector<std::string> PathsNamed(const std::string& name) const;
  Ref<Asset> Decoded(const std::string& path);

  std::string name_;
  HOST_ONLY std::shared_ptr<Contents> contents_;
  bool unloaded_ = false;
};

}  // namespace Engine
