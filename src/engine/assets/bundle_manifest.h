#pragma once

#include <string>
#include <vector>

#include "base/json_fwd.h"
#include "engine/assets/asset.h"

/// The asset "AssetBundleManifest" of the manifest bundle: every bundle of a build with the
/// bundles it needs. Its file is {"bundles": {"name": {"dependencies": ["other", ...]}, ...}}.
namespace Engine {

class BundleManifest : public Asset {
 public:
  HOST_ONLY BundleManifest(std::string name, Bytes bytes, Json bundles);
  ~BundleManifest() override;

  HOST_ONLY static Ref<BundleManifest> Parse(const std::string& name, Bytes bytes);

  /// Every bundle named, in the file's order.
  std::vector<std::string> GetAllAssetBundles() const;
  /// What the bundle names itself, in order; nothing for an unknown bundle.
  std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
  /// Everything it needs directly or through others: its own list first, then theirs, each name
  /// once and never the bundle itself.
  std::vector<std::string> GetAllDependencies(const std::string& bundle) const;

 private:
  HOST_ONLY std::vector<std::pair<std::string, std::vector<std::string>>> bundles_;
};

}  // namespace Engine
