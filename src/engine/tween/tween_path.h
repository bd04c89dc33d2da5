#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_types.h"

/// Moves its object along a path of local positions: straight from point to point, or on a smooth
/// curve through them. The path starts at the object's local position when the tween starts. With
/// `autoPlay` it starts on the object's first frame; the tween's target is this component, so it
/// ends quietly with the object. A side-scrolling path turns the object about z to face where it
/// goes; the other modes leave its rotation alone. Main thread.
namespace Engine {

class TweenPath : public Component {
 public:
  std::vector<glm::vec3> waypoints;
  float duration = 1;
  float delay = 0;
  PathType pathType = PathType::Linear;
  PathMode pathMode = PathMode::Ignore;
  Ease easeType = Ease::OutQuad;
  /// -1 loops for ever.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  /// The waypoints are offsets from the start position.
  bool isRelative = false;
  bool autoPlay = true;
  bool autoKill = true;

  /// Makes the tween when there is none and plays it.
  void DoPlay();
  void DoPause();
  void DoRestart();
  void DoKill();
  /// The path's tween; empty before it was made and after it ended.
  Ref<Tween> GetTween() const;

  /// The point at `share` (0 to 1) of a path through `points`, by length for straight paths and by
  /// segment for curves.
  static glm::vec3 PointAt(const std::vector<glm::vec3>& points, PathType type, float share);

  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  void Make();

  Ref<Tween> tween_;
  std::vector<glm::vec3> points_;
  float share_ = 0;
};

}  // namespace Engine
