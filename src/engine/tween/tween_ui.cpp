/*
 * Pairs a getter and a setter for one property of a UI element and hands them to `Targeted`, which
 * makes the tweener and sets the element as its target. Values of every width travel in a
 * `glm::vec4`, filled from x on and padded with zeros. Getter, setter, end value and `size` have
 * to agree on which components are used.
 */
#include "engine/tween/tween_ui.h"

#include "engine/tween/tweens.h"

namespace Engine {
namespace {

// `size` is 1 for opacity and fill, 2 for positions and sizes, and 4 for colours.
Ref<Tweener> Targeted(Object& target, Tweener::Getter getter, Tweener::Setter setter,
                      glm::vec4 endValue, int size, float duration) {
  Ref<Tweener> tweener =
      Tweens::Make(std::move(getter), std::move(setter), endValue, size, duration);
  tweener->SetTarget(RefTo(&target));
  return tweener;
}

}  // namespace

Ref<Tweener> TweenUi::Fade(FadeGroup& group, float endValue, float duration) {
  const Ref<FadeGroup> held = RefTo(&group);
  return Targeted(
      group, [held] { return glm::vec4(held->alpha, 0, 0, 0); },
      [held](glm::vec4 value) { held->alpha = value.x; }, glm::vec4(endValue, 0, 0, 0), 1,
      duration);
}

// The opacity travels in x, not in w, because the size is 1. Only `color.a` is written, so red,
// green and blue can change meanwhile.
Ref<Tweener> TweenUi::FadeGraphic(Graphic& graphic, float endValue, float duration) {
  const Ref<Graphic> held = RefTo(&graphic);
  return Targeted(
      graphic, [held] { return glm::vec4(held->color.a, 0, 0, 0); },
      [held](glm::vec4 value) { held->color.a = value.x; }, glm::vec4(endValue, 0, 0, 0), 1,
      duration);
}

// Writes all four components, opacity included, so a `FadeGraphic` running on the same graphic
// competes with it for `color.a`.
Ref<Tweener> TweenUi::ColorTo(Graphic& graphic, glm::vec4 endValue, float duration) {
  const Ref<Graphic> held = RefTo(&graphic);
  return Targeted(
      graphic, [held] { return held->color; }, [held](glm::vec4 value) { held->color = value; },
      endValue, 4, duration);
}

// The end value is passed on as given; no range is imposed here.
Ref<Tweener> TweenUi::FillAmountTo(Image& image, float endValue, float duration) {
  const Ref<Image> held = RefTo(&image);
  return Targeted(
      image, [held] { return glm::vec4(held->fillAmount, 0, 0, 0); },
      [held](glm::vec4 value) { held->fillAmount = value.x; }, glm::vec4(endValue, 0, 0, 0), 1,
      duration);
}

// Reads and writes through the rectangle's accessors, so each step of the tween goes through
// `set_anchoredPosition`.
Ref<Tweener> TweenUi::AnchorPosTo(UiRect& rect, glm::vec2 endValue, float duration) {
  const Ref<UiRect> held = RefTo(&rect);
  return Targeted(
      rect, [held] { return glm::vec4(held->get_anchoredPosition(), 0, 0); },
      [held](glm::vec4 value) { held->set_anchoredPosition(glm::vec2(value)); },
      glm::vec4(endValue, 0, 0), 2, duration);
}

Ref<Tweener> TweenUi::SizeDeltaTo(UiRect& rect, glm::vec2 endValue, float duration) {
  const Ref<UiRect> held = RefTo(&rect);
  return Targeted(
      rect, [held] { return glm::vec4(held->get_sizeDelta(), 0, 0); },
      [held](glm::vec4 value) { held->set_sizeDelta(glm::vec2(value)); }, glm::vec4(endValue, 0, 0),
      2, duration);
}

}  // namespace Engine
