#pragma once

#include "base/callback.h"
#include "engine/tween/tweener.h"

/// Tweens of nothing in particular: a number handed to a callback, or a call after a delay.
namespace Engine {

class VirtualTween {
 public:
  /// Calls `onUpdate` with a number going from `from` to `to` over `duration` seconds.
  static Ref<Tweener> Float(float from, float to, float duration, Callback<void(float)> onUpdate);
  /// Calls `callback` once, after `delay` seconds of real time (or of game time).
  static Ref<Tween> DelayedCall(float delay, Action callback, bool ignoreTimeScale = true);
};

}  // namespace Engine
