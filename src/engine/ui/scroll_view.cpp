/*
 * Moves content behind a viewport and keeps it in step with two optional scrollbars. Drags and
 * normalized positions both become a change in position that `MoveContent` limits, after which
 * `ShowOnScrollbars` updates the bars and remembers their values. `OnFrame` compares the bars with
 * those remembered values to find moves by the player. The limits are worked out afresh from
 * bounds in the view's space, so changes in size need no notice.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/ui/ui_rect_utility.h"

namespace Engine {
namespace {

glm::vec4 BoundsIn(const UiRect& rect, const glm::mat4& toView) {
  const glm::vec4 area = rect.get_rect();
  const glm::vec2 low(toView * glm::vec4(area.x, area.y, 0.0f, 1.0f));
  const glm::vec2 high(toView * glm::vec4(area.x + area.z, area.y + area.w, 0.0f, 1.0f));
  // Sorted again because a negative scale swaps the corners.
  return glm::vec4(glm::min(low, high), glm::max(low, high));
}

// The hidden part below the view as a share of all that is hidden. Content from -100 to 300 in a
// view from 0 to 200 gives 100 / 200 = 0.5. Content that fits gives 0, which also avoids dividing
// by zero.
float Share(float contentLow, float contentSize, float viewLow, float viewSize) {
  return contentSize > viewSize
             ? std::clamp((viewLow - contentLow) / (contentSize - viewSize), 0.0f, 1.0f)
             : 0.0f;
}

}  // namespace

Ref<UiRect> ScrollView::View() const { return viewport ? viewport : GetTransform().As<UiRect>(); }

void ScrollView::Bounds(glm::vec4& contentBounds, glm::vec4& viewBounds) {
  const Ref<UiRect> view = View();
  content->Sync();
  const glm::mat4 toView = glm::inverse(view->WorldMatrix()) * content->WorldMatrix();
  contentBounds = BoundsIn(*content, toView);
  viewBounds = BoundsIn(*view, glm::mat4(1.0f));
}

void ScrollView::MoveContent(glm::vec2 change) {
  if (!content || !View()) return;
  glm::vec4 c, v;
  Bounds(c, v);
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) {
      change[axis] = 0;
      continue;
    }
    const float low = c[axis], high = c[axis + 2];
    const float viewLow = v[axis], viewHigh = v[axis + 2];
    float least = 0, most = 0;
    // Larger content may move until one of its edges meets the view's: -100 to 300 in a view of 0
    // to 200 allows -100 to 100. Smaller content must stay inside: 0 to 50 allows 0 to 150.
    if (high - low > viewHigh - viewLow) {
      least = viewHigh - high;
      most = viewLow - low;
    } else {
      least = viewLow - low;
      most = viewHigh - high;
    }
    // The range need not contain 0: content from 50 to 450 in a view from 0 to 200 allows -250 to
    // -50, so even a change of 0 pulls it back by 50. `std::clamp` needs its bounds in order,
    // which rounding could upset when the sizes match.
    change[axis] = std::clamp(change[axis], std::min(least, most), std::max(least, most));
  }
  if (change != glm::vec2(0.0f))
    content->set_anchoredPosition(content->get_anchoredPosition() + change);
  ShowOnScrollbars();
}

glm::vec2 ScrollView::get_normalizedPosition() {
  if (!content || !View()) return glm::vec2(0.0f);
  glm::vec4 c, v;
  Bounds(c, v);
  return glm::vec2(Share(c.x, c.z - c.x, v.x, v.z - v.x), Share(c.y, c.w - c.y, v.y, v.w - v.y));
}

void ScrollView::set_normalizedPosition(glm::vec2 position) {
  if (!content || !View()) return;
  glm::vec4 c, v;
  Bounds(c, v);
  glm::vec2 change(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float spare = (c[axis + 2] - c[axis]) - (v[axis + 2] - v[axis]);
    if (spare <= 0) continue;
    // The inverse of `Share`: with 200 to spare, position 0.5 puts the content's low edge 100
    // below the view's. An axis with nothing to spare has no position to set and asks for no
    // change.
    const float wanted = v[axis] - std::clamp(position[axis], 0.0f, 1.0f) * spare;
    change[axis] = wanted - c[axis];
  }
  MoveContent(change);
}

void ScrollView::set_horizontalNormalizedPosition(float value) {
  set_normalizedPosition(glm::vec2(value, get_normalizedPosition().y));
}

void ScrollView::set_verticalNormalizedPosition(float value) {
  set_normalizedPosition(glm::vec2(get_normalizedPosition().x, value));
}

void ScrollView::ShowOnScrollbars() {
  if (!content || !View()) return;
  glm::vec4 c, v;
  Bounds(c, v);
  const glm::vec2 position(Share(c.x, c.z - c.x, v.x, v.z - v.x),
                           Share(c.y, c.w - c.y, v.y, v.w - v.y));
  const Ref<Scrollbar> bars[2] = {horizontalScrollbar, verticalScrollbar};
  for (int axis = 0; axis < 2; ++axis) {
    if (!bars[axis]) continue;
    const float contentSize = c[axis + 2] - c[axis];
    const float viewSize = v[axis + 2] - v[axis];
    // The handle takes the share in view: a view of 200 over content of 400 gives 0.5.
    bars[axis]->set_size(contentSize > 0 ? std::min(viewSize / contentSize, 1.0f) : 1.0f);
    bars[axis]->SetValueWithoutNotify(position[axis]);
    // Read back from the bar, which clamps what it stores, so the exact comparison in `OnFrame`
    // sees no difference until something else sets the bar.
    shown_[axis] = bars[axis]->get_value();
  }
}

void ScrollView::OnFirstFrame() { ShowOnScrollbars(); }

void ScrollView::OnFrame() {
  const Ref<Scrollbar> bars[2] = {horizontalScrollbar, verticalScrollbar};
  for (int axis = 0; axis < 2; ++axis) {
    // A negative `shown_` means this bar was never updated from the content, so its value is not
    // taken as a move. Applying a move refreshes `shown_`, so it counts once.
    if (bars[axis] && shown_[axis] >= 0 && bars[axis]->get_value() != shown_[axis]) {
      glm::vec2 position = get_normalizedPosition();
      position[axis] = bars[axis]->get_value();
      set_normalizedPosition(position);
    }
  }
}

void ScrollView::OnBeginDrag(const Ref<PointerEventData>& eventData) {
  const Ref<UiRect> view = View();
  if (!content || !view) return;
  glm::vec2 local;
  if (!UiRectUtility::ScreenPointToLocalPointInRectangle(view, eventData->position,
                                                         eventData->pressEventCamera, local)) {
    return;
  }
  dragging_ = true;
  grab_ = local;
  // The drag is measured from this start, not from event to event, so content held at a limit does
  // not drift away from the pointer.
  contentStart_ = content->get_anchoredPosition();
}

void ScrollView::OnDrag(const Ref<PointerEventData>& eventData) {
  const Ref<UiRect> view = View();
  // After `StopMovement`, later drag events are ignored until a new drag begins.
  if (!dragging_ || !content || !view) return;
  glm::vec2 local;
  if (!UiRectUtility::ScreenPointToLocalPointInRectangle(view, eventData->position,
                                                         eventData->pressEventCamera, local)) {
    return;
  }
  const glm::vec2 wanted = contentStart_ + (local - grab_);
  // A grab at y 50 and a pointer now at 80 want the content 30 above its start; only the part not
  // yet moved is passed on.
  MoveContent(wanted - content->get_anchoredPosition());
}

void ScrollView::OnEndDrag(const Ref<PointerEventData>&) { dragging_ = false; }

}  // namespace Engine
