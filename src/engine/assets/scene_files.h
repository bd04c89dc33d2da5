#pragma once

/// Fills a loaded scene from its file: the scene "MainScene" is the built-in resource
/// "Scenes/MainScene" (a ".scene.json"), whose objects become the scene's roots. Main thread.
namespace Engine {

class SceneFiles {
 public:
  /// Makes the scene's content hook read scene files. A scene without a file is a `FileError`
  /// to the caller of `Scene::LoadScene`; a damaged one a `FormatError` that names it.
  static void Install();
};

}  // namespace Engine
