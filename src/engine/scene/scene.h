#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/scene/scene_object.h"

/// The scene: its root objects, and loading a scene by name. What a scene holds comes from the
/// content hook (the asset layer's JSON scenes); with none installed, a loaded scene is empty.
/// Main thread only.
namespace Engine {

class Scene {
 public:
  static std::vector<Ref<SceneObject>> Roots();

  /// The name of the scene loaded last; "" before the first load.
  static std::string Name();

  /// Destroys every root that is not kept across loads, then has the content hook fill the scene.
  /// A failure of the hook reaches the caller.
  static void LoadScene(const std::string& name);

  /// Installs the hook that builds a scene's objects from its name; it replaces an earlier one.
  static void SetContent(Callback<void(const std::string&)> builder);
};

}  // namespace Engine
