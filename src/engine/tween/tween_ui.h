#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/tweener.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

/// Tweens of UI elements: the opacity of a fade group, the colour or opacity of an image or a
/// text, an image's fill, a rectangle's anchored position and size. Each has the element as its
/// target, so it ends quietly when the element's object is destroyed. Main thread.
namespace Engine {

class TweenUi {
 public:
  static Ref<Tweener> Fade(FadeGroup& group, float endValue, float duration);
  static Ref<Tweener> FadeGraphic(Graphic& graphic, float endValue, float duration);
  static Ref<Tweener> ColorTo(Graphic& graphic, glm::vec4 endValue, float duration);
  static Ref<Tweener> FillAmountTo(Image& image, float endValue, float duration);
  static Ref<Tweener> AnchorPosTo(UiRect& rect, glm::vec2 endValue, float duration);
  static Ref<Tweener> SizeDeltaTo(UiRect& rect, glm::vec2 endValue, float duration);
};

}  // namespace Engine
