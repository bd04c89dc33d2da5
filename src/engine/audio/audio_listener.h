#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

/// The ears of the scene. Sources are heard only while an enabled listener is active somewhere;
/// `volume` scales every source. Main thread only.
namespace Engine {

class AudioListener : public Component {
 public:
  inline static float volume = 1.0f;

  /// True while an enabled listener is active in the scene.
  static bool Hears();

  ~AudioListener() override;

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace Engine
