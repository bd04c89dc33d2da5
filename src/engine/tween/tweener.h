#pragma once

#include <functional>

#include <glm/vec4.hpp>

#include "engine/tween/tween.h"

/// A tween of one value of one to four numbers, read and written through a getter and a setter.
/// The start value is read when the tween starts (after its delay). Main thread only.
namespace Engine {

class Tweener : public Tween {
 public:
  using Getter = std::function<glm::vec4()>;
  using Setter = std::function<void(glm::vec4)>;

  /// `size` numbers of the vectors count.
  HOST_ONLY Tweener(Getter getter, Setter setter, glm::vec4 endValue, int size, float duration);

  /// Goes from the end value to the present one instead; the value jumps to the end value now.
  Ref<Tweener> From();
  /// The end value is added to the start value.
  Ref<Tweener> SetRelative(bool relative = true);

  HOST_ONLY glm::vec4 StartValue() const { return start_; }
  HOST_ONLY glm::vec4 EndValue() const { return end_; }

 protected:
  void ApplyAt(float time, int loop, bool loopStarted) override;
  float LoopDuration() const override { return duration_; }

 private:
  HOST_ONLY Getter getter_;
  HOST_ONLY Setter setter_;
  glm::vec4 start_{0.0f};
  glm::vec4 end_;
  int size_;
  float duration_;
  bool captured_ = false;
  bool relative_ = false;
};

}  // namespace Engine
