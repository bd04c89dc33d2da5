#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/sibling_list.h"

/// What the engine holds between frames: the scene's roots, every live component in the order of
/// creation, the routines, and what was destroyed in this frame. Main thread only; the engine's own
/// sources are its only users.
namespace Engine {

struct HOST_ONLY World {
  SiblingList roots;
  /// Destroyed entries leave at the end of the frame.
  std::vector<Ref<Component>> components;
  std::vector<Ref<Component>> awaitingFirstFrame;
  std::vector<Ref<RunningRoutine>> routines;
  /// Held to the end of the frame, so that an operation that destroys its own object can finish.
  std::vector<Ref<SceneObject>> destroyed;
  std::string sceneName;
  Callback<void(const std::string&)> sceneContent;

  static World& Get();
};

}  // namespace Engine
