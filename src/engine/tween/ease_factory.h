#pragma once

#include "engine/tween/tween_types.h"

/// The easing curves: each maps the share of the time gone (0 to 1) to the share of the change
/// made, from 0 at the start to 1 at the end. Back and elastic curves overshoot on the way.
namespace Engine {

class EaseFactory {
 public:
  /// `t` is the share of the time gone; `s` shapes the back curves (1.70158 by default), `period`
  /// the elastic ones (0: 0.3).
  static float Evaluate(Ease ease, float t, float s = 1.70158f, float period = 0.0f);
};

}  // namespace Engine
