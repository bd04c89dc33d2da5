/*
 * Builds tweens that carry their own state: Float's getter and setter share one number, and
 * DelayedCall runs a tween that changes nothing and uses its completion as the signal.
 */
#include "engine/tween/virtual_tween.h"

#include <memory>

#include "engine/tween/tweens.h"

namespace Engine {

Ref<Tweener> VirtualTween::Float(float from, float to, float duration,
                                 Callback<void(float)> onUpdate) {
  if (!onUpdate) throw ArgumentError("a virtual tween needs a callback");
  // Shared by both lambdas, which outlive this call; the first read gives `from`.
  const auto value = std::make_shared<float>(from);
  return Tweens::Make([value] { return glm::vec4(*value, 0, 0, 0); },
                      [value, onUpdate](glm::vec4 next) {
                        *value = next.x;
                        onUpdate(next.x);
                      },
                      glm::vec4(to, 0, 0, 0), 1, duration);
}

Ref<Tween> VirtualTween::DelayedCall(float delay, Action callback, bool ignoreTimeScale) {
  // The delay serves as the duration, so a negative one is raised to 0 by the Tweener constructor.
  Ref<Tweener> waiting =
      Tweens::Make([] { return glm::vec4(0.0f); }, [](glm::vec4) {}, glm::vec4(0.0f), 1, delay);
  waiting->SetEase(Ease::Linear);
  waiting->SetUpdate(ignoreTimeScale);
  return waiting->OnComplete(std::move(callback));
}

}  // namespace Engine
