/*
 * Keeps a value within its ends and converts it to and from a share of the range. Pointer input
 * becomes a share, then a value through `set_value`, which limits it, redraws and raises the event
 * only if the stored value changed. `Show` places the fill and handle by anchors, using the same
 * direction rules as the pointer.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_rect_utility.h"

namespace Engine {

float Slider::Clamped(float value) const {
  // The ends may be given in either order, while `std::clamp` needs the lower one first. A value
  // that is not finite becomes the lower end.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  value = std::isfinite(value) ? std::clamp(value, low, high) : low;
  return wholeNumbers ? std::round(value) : value;
}

float Slider::get_normalizedValue() const {
  // Equal ends would divide by zero. Swapped ends work: from 10 to 0, the value 7.5 gives -2.5 /
  // -10 = 0.25.
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::set_normalizedValue(float share) {
  set_value(minValue + (maxValue - minValue) * share);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamped(value);
  Show();
}

void Slider::set_value(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) onValueChanged->Invoke(value_);
}

// Applies the limits to the initial value and places the rectangles, without raising the event.
void Slider::OnCreate() { SetValueWithoutNotify(value_); }

void Slider::Show() {
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  // Changing `minValue` or `maxValue` does not touch `value_`, so the share can lie outside 0 to 1
  // until the value is next set.
  const float share = std::clamp(get_normalizedValue(), 0.0f, 1.0f);
  const int axis = vertical ? 1 : 0;
  if (fillRect) {
    glm::vec2 low(0.0f), high(1.0f);
    if (reversed) {
      // A share of 0.25 then fills from 0.75 to 1.
      low[axis] = 1.0f - share;
    } else {
      high[axis] = share;
    }
    fillRect->set_anchorMin(low);
    fillRect->set_anchorMax(high);
  }
  if (handleRect) {
    glm::vec2 low(0.0f), high(1.0f);
    // Equal anchors pin the handle to a point on this axis instead of stretching it.
    low[axis] = high[axis] = reversed ? 1.0f - share : share;
    handleRect->set_anchorMin(low);
    handleRect->set_anchorMax(high);
  }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
  if (!interactable) return;
  const Ref<UiRect> rect = GetTransform().As<UiRect>();
  glm::vec2 local;
  if (!rect || !UiRectUtility::ScreenPointToLocalPointInRectangle(
                   rect, eventData.position, eventData.pressEventCamera, local)) {
    return;
  }
  const glm::vec4 area = rect->get_rect();
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float length = vertical ? area.w : area.z;
  if (!(length > 0.0f)) return;
  // Measured from the rectangle's low edge, which need not be 0: from -100 with a length of 200, a
  // pointer at -50 gives 0.25.
  float share = vertical ? (local.y - area.y) / area.w : (local.x - area.x) / area.z;
  share = std::clamp(share, 0.0f, 1.0f);
  // With whole numbers from 0 to 10, a share of 0.26 asks for 2.6 and stores 3, so small drags
  // raise no event until the rounded value changes.
  set_normalizedValue(reversed ? 1.0f - share : share);
}

void Slider::OnPointerDown(const Ref<PointerEventData>& eventData) { FollowPointer(*eventData); }
void Slider::OnDrag(const Ref<PointerEventData>& eventData) { FollowPointer(*eventData); }

}  // namespace Engine
