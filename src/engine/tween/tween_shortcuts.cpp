/*
 * Builds each tween from a getter and a setter for one property of the transform, widened to the
 * `glm::vec4` that `Tweens::Make` works with. The closures run long after the call has returned,
 * so they hold a `Ref` instead of the `transform` parameter.
 */
#include "engine/tween/tween_shortcuts.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/tweens.h"

namespace Engine {
namespace {

// The size of 3 matches the x, y and z that the setters read back; w is padding and stays 0 in
// getters and end value alike.
Ref<Tweener> Targeted(Transform& transform, Tweener::Getter getter, Tweener::Setter setter,
                      glm::vec3 endValue, float duration) {
  Ref<Tweener> tweener =
      Tweens::Make(std::move(getter), std::move(setter), glm::vec4(endValue, 0), 3, duration);
  tweener->SetTarget(RefTo<Object>(&transform));
  return tweener;
}

}  // namespace

Ref<Tweener> TweenShortcuts::MoveTo(Transform& transform, glm::vec3 endValue, float duration) {
  const Ref<Transform> held = RefTo(&transform);
  return Targeted(
      transform, [held] { return glm::vec4(held->Position(), 0); },
      [held](glm::vec4 value) { held->SetPosition(glm::vec3(value)); }, endValue, duration);
}

Ref<Tweener> TweenShortcuts::LocalMoveTo(Transform& transform, glm::vec3 endValue, float duration) {
  const Ref<Transform> held = RefTo(&transform);
  return Targeted(
      transform, [held] { return glm::vec4(held->LocalPosition(), 0); },
      [held](glm::vec4 value) { held->SetLocalPosition(glm::vec3(value)); }, endValue, duration);
}

Ref<Tweener> TweenShortcuts::ScaleTo(Transform& transform, glm::vec3 endValue, float duration) {
  const Ref<Transform> held = RefTo(&transform);
  return Targeted(
      transform, [held] { return glm::vec4(held->LocalScale(), 0); },
      [held](glm::vec4 value) { held->SetLocalScale(glm::vec3(value)); }, endValue, duration);
}

// An object with unequal scales ends uniform: 2 leads to (2, 2, 2).
Ref<Tweener> TweenShortcuts::ScaleUniformTo(Transform& transform, float endValue, float duration) {
  return ScaleTo(transform, glm::vec3(endValue), duration);
}

// The tweened value is three angles, not a rotation, and the start is read back from a quaternion:
// an object turned 190 degrees about z starts from -170.
Ref<Tweener> TweenShortcuts::LocalRotateTo(Transform& transform, glm::vec3 endValue,
                                           float duration) {
  const Ref<Transform> held = RefTo(&transform);
  return Targeted(
      transform,
      [held] { return glm::vec4(glm::degrees(glm::eulerAngles(held->LocalRotation())), 0); },
      [held](glm::vec4 value) {
        // glm builds a quaternion from Euler angles in radians, so this undoes the getter's
        // conversion to degrees.
        held->SetLocalRotation(glm::quat(glm::radians(glm::vec3(value))));
      },
      endValue, duration);
}

}  // namespace Engine
