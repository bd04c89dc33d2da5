#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/transform.h"
#include "engine/tween/tweener.h"

/// Tweens of a transform, with the transform as their target: they end quietly when its object is
/// destroyed. Rotations are Euler angles in degrees.
namespace Engine {

class TweenShortcuts {
 public:
  static Ref<Tweener> MoveTo(Transform& transform, glm::vec3 endValue, float duration);
  static Ref<Tweener> LocalMoveTo(Transform& transform, glm::vec3 endValue, float duration);
  static Ref<Tweener> ScaleTo(Transform& transform, glm::vec3 endValue, float duration);
  static Ref<Tweener> ScaleUniformTo(Transform& transform, float endValue, float duration);
  static Ref<Tweener> LocalRotateTo(Transform& transform, glm::vec3 endValue, float duration);
};

}  // namespace Engine
