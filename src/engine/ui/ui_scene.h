#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/draw_target.h"
#include "engine/ui/raycast_result.h"

/// The walk over every canvas of the scene that lays the UI out, draws it and finds what lies under
/// a screen point. Canvases are taken in rising sorting order and each tree in scene order, so
/// later elements are drawn over earlier ones and found first. Walks allocate nothing once their
/// lists have grown to the scene's size. Main thread.
namespace Engine {

class HOST_ONLY UiScene {
 public:
  /// Fits every canvas to the screen and brings each rectangle's position up to date.
  static void Layout();

  /// Clears `canvas` with the main camera's colour and draws the UI onto it, at the screen's size.
  static void Draw(DrawTarget& canvas);

  /// Every element that catches pointers at `screenPoint`, topmost first, into `results` (which
  /// is cleared first).
  static void Raycast(glm::vec2 screenPoint, std::vector<Ref<RaycastResult>>& results);

  /// Lets go of what the walks hold; a back end calls it when the engine lets it go.
  static void Forget();
};

}  // namespace Engine
