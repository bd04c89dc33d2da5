#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_event.h"
#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"

/// A clip: curves that move objects of a subtree over time, and the events it calls. Clips are
/// assets, so every animator that plays one shares it, events included. Its file (".clip.json"):
///
///     {"length": 0.5, "frameRate": 60, "loop": true,
///      "curves": [{"path": "Body", "property": "position.y", "keys": [[0, 0], [0.25, 8]]}],
///      "events": [{"time": 0.5, "function": "FrameEventCallBack", "int": 30}]}
///
/// Properties: position, scale and rotation (Euler degrees), each ".x", ".y" or ".z", and
/// "active" (on while the value is not 0). Main thread only.
namespace Engine {

class AnimationClip : public Asset {
 public:
  struct HOST_ONLY Curve {
    std::string path;
    std::string property;
    std::vector<std::pair<float, float>> keys;
  };

  HOST_ONLY AnimationClip(std::string name, Bytes bytes, float length, float frameRate, bool loop,
                          std::vector<Curve> curves);
  ~AnimationClip() override;

  HOST_ONLY static Ref<AnimationClip> Parse(const std::string& name, Bytes bytes);

  /// Seconds.
  float get_length() const { return length_; }
  float get_frameRate() const { return frameRate_; }
  bool get_isLooping() const { return loop_; }
  std::string get_name() const { return Name(); }
  std::vector<Ref<AnimationEvent>> get_events() const { return events_; }

  /// Adds an event; every animator that plays the clip calls it from then on.
  void AddEvent(Ref<AnimationEvent> event);

  /// Sets the subtree of `root` to the pose at `time` seconds.
  HOST_ONLY void Sample(SceneObject& root, float time) const;

 private:
  float length_;
  float frameRate_;
  bool loop_;
  HOST_ONLY std::vector<Curve> curves_;
  std::vector<Ref<AnimationEvent>> events_;
};

}  // namespace Engine
