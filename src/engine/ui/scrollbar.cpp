/*
 * Turns a value and a size into anchors for the handle, and a pointer position back into a value.
 * Setters store a number from 0 to 1 and call `Show`; pointer input goes through `set_value`, so
 * it raises the event only on a real change. Both directions of the conversion must treat
 * `direction` alike.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_rect_utility.h"

namespace Engine {
namespace {

// NaN would pass through `std::clamp`, so it becomes 0, as do infinities.
float Unit(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void Scrollbar::OnCreate() { Show(); }

void Scrollbar::SetValueWithoutNotify(float value) {
  value_ = Unit(value);
  Show();
}

void Scrollbar::set_value(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) onValueChanged->Invoke(value_);
}

void Scrollbar::set_size(float size) {
  size_ = Unit(size);
  Show();
}

void Scrollbar::Show() {
  if (!handleRect) return;
  const bool vertical =
      direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
  const bool reversed =
      direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  // The handle travels only the part it does not cover: value 0.5 and size 0.2 give a start of 0.4
  // and an end of 0.6. Reversed, value 0.25 starts at 1 - 0.2 - 0.2 = 0.6.
  float start = value_ * (1.0f - size_);
  if (reversed) start = 1.0f - size_ - start;
  glm::vec2 low(0.0f), high(1.0f);
  low[axis] = start;
  high[axis] = start + size_;
  if (handleRect->get_anchorMin() != low) handleRect->set_anchorMin(low);
  if (handleRect->get_anchorMax() != high) handleRect->set_anchorMax(high);
}

void Scrollbar::FollowPointer(const PointerEventData& eventData) {
  if (!interactable) return;
  const Ref<UiRect> rect = GetTransform().As<UiRect>();
  glm::vec2 local;
  if (!rect || !UiRectUtility::ScreenPointToLocalPointInRectangle(
                   rect, eventData.position, eventData.pressEventCamera, local)) {
    return;
  }
  const glm::vec4 area = rect->get_rect();
  const bool vertical =
      direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
  const bool reversed =
      direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
  const float length = (vertical ? area.w : area.z) * (1.0f - size_);
  // A handle that fills the bar has no travel to divide by.
  if (!(length > 0.0f)) return;
  const float along = vertical ? local.y - area.y : local.x - area.x;
  const float handle = (vertical ? area.w : area.z) * size_;
  // Half the handle is taken off so that its middle goes to the pointer: on a bar of 100 with size
  // 0.2, a press at 50 gives (50 - 10) / 80 = 0.5.
  const float share = Unit((along - handle * 0.5f) / length);
  set_value(reversed ? 1.0f - share : share);
}

void Scrollbar::OnPointerDown(const Ref<PointerEventData>& eventData) { FollowPointer(*eventData); }
void Scrollbar::OnDrag(const Ref<PointerEventData>& eventData) { FollowPointer(*eventData); }

}  // namespace Engine
