#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "reflect/annotations.h"

/// Where an asset came from, so that what it names (a template's clips, a state machine's clips)
/// is found beside it: in its own bundle, or below the built-in resources. A lookup outlives
/// neither: once its bundle is unloaded it finds nothing.
namespace Engine {

class HOST_ONLY AssetLookup {
 public:
  virtual ~AssetLookup() = default;

  /// The asset of that name and type (full or simple name; "" for any), or empty.
  virtual Ref<Asset> Find(const std::string& name, const std::string& typeName) const = 0;

  /// The bundle file or the folder, for error messages.
  virtual std::string Where() const = 0;
};

using AssetLookupHandle = std::shared_ptr<const AssetLookup>;

/// A component whose template names assets in its fields; it takes them once its fields are set
/// and before its creation step.
class HOST_ONLY UsesAssets {
 public:
  virtual ~UsesAssets() = default;
  virtual void TakeAssets(const AssetLookup& lookup) = 0;
};

}  // namespace Engine
