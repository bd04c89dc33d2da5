#pragma once

#include <functional>
#include <string>

#include "engine/assets/asset.h"
#include "engine/assets/load_request.h"

/// The built-in resources: the files below content/builtin of the installation, addressed by
/// path without extension ("Debug/DebugCanvas", "Sound/Music/login"). A loaded resource is kept
/// until `UnloadUnusedAssets`, after which only those that somebody still holds stay; loading one
/// again while it is held gives the same asset. Main thread.
namespace Engine {

class Resources {
 public:
  /// The resource at that path whose type is, or derives from, `typeName` ("" for any); empty
  /// when there is none. A damaged file is an error line that names it, and empty.
  static Ref<Asset> Load(const std::string& path, const std::string& typeName);
  static Ref<Asset> Load(const std::string& path) { return Load(path, ""); }
  /// The same, reported done in the next frame.
  static Ref<LoadRequest> LoadAsync(const std::string& path, const std::string& typeName);
  static Ref<LoadRequest> LoadAsync(const std::string& path) { return LoadAsync(path, ""); }

  /// Lets go of every resource that nothing else holds; reported done in the next frame.
  static Ref<LoadRequest> UnloadUnusedAssets();

  /// The folder that holds the resources; by default content/builtin of the installation.
  static std::string Root();
  HOST_ONLY static void SetRoot(const std::string& folder);

  /// The same as `Load`, as a `T`.
  template <class T>
  HOST_ONLY static Ref<T> Load(const std::string& path) {
    return Find(path, [](const Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; })
        .template As<T>();
  }

 private:
  HOST_ONLY static Ref<Asset> Find(const std::string& path,
                                   const std::function<bool(const Asset&)>& suits);
};

}  // namespace Engine
