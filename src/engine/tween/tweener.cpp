/*
 * Blends from a start vector to an end vector and hands each result to the setter. Both ends are
 * fixed once, either by From or by the first ApplyAt, and `captured_` records that this has
 * happened.
 */
#include "engine/tween/tweener.h"

#include <algorithm>

#include "engine/tween/ease_factory.h"

namespace Engine {

Tweener::Tweener(Getter getter, Setter setter, glm::vec4 endValue, int size, float duration)
    : Tween(TweenType::Tweener),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(endValue),
      size_(std::clamp(size, 1, 4)),
      duration_(std::max(0.0f, duration)) {}

Ref<Tweener> Tweener::From() {
  const glm::vec4 present = getter_();
  // With a present value of 2 and a relative end of 3, the tween starts at 5 and runs back to 2.
  start_ = relative_ ? present + end_ : end_;
  end_ = present;
  captured_ = true;
  relative_ = false;
  setter_(start_);
  return RefTo(this);
}

Ref<Tweener> Tweener::SetRelative(bool relative) {
  relative_ = relative;
  return RefTo(this);
}

void Tweener::ApplyAt(float time, int loop, bool) {
  if (!captured_) {
    captured_ = true;
    start_ = getter_();
    if (relative_) end_ += start_;
  }
  // A zero duration counts as finished, which avoids dividing by zero.
  float share = duration_ > 0 ? time / duration_ : 1.0f;
  // Odd loops run backwards; mirroring before the easing reverses the curve too.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) share = 1 - share;
  const float eased = EaseFactory::Evaluate(ease_, share);
  glm::vec4 change = end_ - start_;
  glm::vec4 value = start_ + change * eased;
  // From 0 to 10, loop 2 at half way gives 5 + 20 = 25.
  if (loopType_ == LoopType::Incremental) value += change * static_cast<float>(loop);
  // Numbers beyond the value's size keep what the getter gave, so a setter may ignore them.
  for (int i = size_; i < 4; ++i) value[i] = start_[i];
  setter_(value);
}

}  // namespace Engine
