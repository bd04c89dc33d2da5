#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween_path.h"

/// Ties the path tween of its object to whether the object shows: tweens run on while their
/// object is inactive, so this pauses, rewinds or kills the path's tween when the object goes out
/// of sight and plays or restarts it when it comes back. It looks at its object once a frame,
/// after the frame steps. Main thread.
namespace Engine {

/// What happens to the tween when the object shows again.
enum class VisualOnShow { None, Play, Restart };
/// What happens to the tween when the object stops showing.
enum class VisualOnHide { None, Pause, Rewind, Kill, KillAndComplete };

class TweenVisualManager : public Component {
 public:
  VisualOnShow onShow = VisualOnShow::Play;
  VisualOnHide onHide = VisualOnHide::Pause;

  void OnCreate() override;
  void OnDestroy() override;

  /// Looks at every manager's object; the engine calls it each frame.
  HOST_ONLY static void Watch();

 private:
  void Look();

  bool shown_ = true;
};

}  // namespace Engine
