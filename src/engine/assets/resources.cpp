/*
 * Finds a resource by its path without extension, decodes it on first use and shares it through
 * AssetCache with the file's path as the key. The Load overloads differ in the test they hand to
 * Find, which picks among files of one name by the type of the decoded asset. The async calls do
 * their work before they return and leave only the completion to LoadRequest.
 */
#include "engine/assets/resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "base/files.h"
#include "engine/assets/asset_cache.h"
#include "engine/assets/asset_decoder.h"
#include "engine/assets/bundle.h"
#include "engine/log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::mutex& RootMutex() {
  // Never destroyed, so code that runs during static destruction can still lock it.
  static std::mutex& mutex = *new std::mutex;
  return mutex;
}

std::string& RootFolder() {
  static std::string& root = *new std::string;
  return root;
}

// Assets that a resource names are found in its own folder first, then by path from the root.
class ResourceLookup : public AssetLookup {
 public:
  explicit ResourceLookup(std::string folder) : folder_(std::move(folder)) {}

  Ref<Asset> Find(const std::string& name, const std::string& typeName) const override {
    // From folder UI the name icon is tried as UI/icon, then as icon.
    if (!folder_.empty()) {
      if (Ref<Asset> near = Resources::Load(folder_ + "/" + name, typeName)) return near;
    }
    return Resources::Load(name, typeName);
  }
  std::string Where() const override { return Resources::Root() + "/" + folder_; }

 private:
  std::string folder_;
};

}  // namespace

std::string Resources::Root() {
  const std::lock_guard lock(RootMutex());
  if (RootFolder().empty()) return Files::InstallFolder() + "/content/builtin";
  return RootFolder();
}

void Resources::SetRoot(const std::string& folder) {
  const std::lock_guard lock(RootMutex());
  RootFolder() = folder;
}

Ref<Asset> Resources::Find(const std::string& path,
                           const std::function<bool(const Asset&)>& suits) {
  // A path that leaves the root counts as not found rather than as an error.
  if (!Files::StaysInside(path)) return nullptr;
  const fs::path wanted = fs::path(Root()) / path;
  const fs::path folder = wanted.parent_path();
  const std::string name = wanted.filename().string();
  std::error_code problem;
  if (!fs::is_directory(folder, problem)) return nullptr;
  std::vector<fs::path> candidates;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, problem)) {
    if (entry.is_regular_file(problem) && AssetNameOf(entry.path().filename()) == name) {
      candidates.push_back(entry.path());
    }
  }
  // Directory iteration has no fixed order; sorting makes the choice among same-named files
  // repeatable.
  std::sort(candidates.begin(), candidates.end());
  const std::string relativeFolder = fs::path(path).parent_path().generic_string();
  for (const fs::path& file : candidates) {
    const std::string key = file.string();
    Ref<Asset> asset = AssetCache::Find(key);
    if (!asset) {
      try {
        if (fs::file_size(file) > kMaxAssetBytes) {
          throw FormatError(fmt::format("{} is too large", key));
        }
        asset = DecodeAsset(key, Files::ReadBytes(key),
                            std::make_shared<ResourceLookup>(relativeFolder));
        asset->SetPath(fs::relative(file, Root()).generic_string());
        // Kept only once decoding succeeded, so a damaged file is read and logged again on the
        // next request.
        AssetCache::Keep(key, asset);
      } catch (const Error& failure) {
        Log::Error(failure.what());
        // A damaged candidate does not hide a later one with the same name.
        continue;
      }
    }
    // One of another type stays cached although it is passed over here.
    if (suits(*asset.Get())) return asset;
  }
  return nullptr;
}

Ref<Asset> Resources::Load(const std::string& path, const std::string& typeName) {
  return Find(path, [&](const Asset& asset) { return AssetIsOfType(asset, typeName); });
}

Ref<LoadRequest> Resources::LoadAsync(const std::string& path, const std::string& typeName) {
  return LoadRequest::Finishing(Load(path, typeName), nullptr);
}

Ref<LoadRequest> Resources::UnloadUnusedAssets() {
  AssetCache::ReleaseUnused();
  return LoadRequest::Finishing(nullptr, nullptr);
}

}  // namespace Engine
