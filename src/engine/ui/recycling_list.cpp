/*
 * Shows a long list with few objects by turning the scroll distance into a range of cell indexes.
 * Each frame, the base class applies scrollbar moves, a timed scroll may set the position, and
 * `UpdateCells` returns cells outside the range before asking for missing ones. The measured cell
 * size drives all positions, so nothing can be scrolled to until a first cell has been placed.
 */
#include "engine/ui/recycling_list.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/time.h"

namespace Engine {

void RecyclingList::PrepareContent() {
  if (!content) return;
  if (Vertical()) {
    content->set_anchorMin(glm::vec2(0.0f, 1.0f));
    content->set_anchorMax(glm::vec2(1.0f, 1.0f));
    content->set_pivot(glm::vec2(0.5f, 1.0f));
  } else {
    content->set_anchorMin(glm::vec2(0.0f, 0.0f));
    content->set_anchorMax(glm::vec2(0.0f, 1.0f));
    content->set_pivot(glm::vec2(0.0f, 0.5f));
  }
  // The last cell has no gap after it: 10 cells of 40 with spacing 5 take 10 * 45 - 5 = 445. While
  // the cell size is unknown this is only provisional, and `UpdateCells` calls again after
  // measuring.
  const float total = std::max(0.0f, totalCount * Step() - spacing);
  content->SetSizeWithCurrentAnchors(Vertical() ? RectAxis::Vertical : RectAxis::Horizontal, total);
  glm::vec2 size = content->get_sizeDelta();
  (Vertical() ? size.x : size.y) = 0.0f;
  content->set_sizeDelta(Vertical() ? glm::vec2(0.0f, size.y) : glm::vec2(size.x, 0.0f));
}

float RecyclingList::Scrolled() {
  const glm::vec2 at = content->get_anchoredPosition();
  // A column's content moves up and a row's moves left, so the sign is turned to make the distance
  // grow from 0 in both cases.
  return Vertical() ? at.y : -at.x;
}

void RecyclingList::SetScrolled(float distance) {
  const Ref<UiRect> view = View();
  const float viewLength = Vertical() ? view->Size().y : view->Size().x;
  const float total = std::max(0.0f, totalCount * Step() - spacing);
  // Content of 445 in a view of 200 can scroll at most 245; a list shorter than its view stays at
  // 0.
  distance = std::clamp(distance, 0.0f, std::max(0.0f, total - viewLength));
  content->set_anchoredPosition(Vertical() ? glm::vec2(0.0f, distance)
                                           : glm::vec2(-distance, 0.0f));
  // Also records the scrollbar values, so the next `OnFrame` does not take this move for the
  // player's.
  ShowOnScrollbars();
}

void RecyclingList::Place(Cell& cell) {
  const Ref<SceneObject> object = cell.transform->Owner();
  if (object->Parent().Get() != content->Owner().Get())
    object->SetParent(content->Owner().Get(), false);
  if (const Ref<UiRect> rect = cell.transform.As<UiRect>()) {
    // Only the first cell placed is measured. The size is kept across refills, and the minimum of
    // 1 marks it as known to the `<= 0` tests.
    if (cellSize_ <= 0) cellSize_ = std::max(1.0f, Vertical() ? rect->Size().y : rect->Size().x);
    const glm::vec2 anchor = Vertical() ? glm::vec2(0.5f, 1.0f) : glm::vec2(0.0f, 0.5f);
    rect->set_anchorMin(anchor);
    rect->set_anchorMax(anchor);
    rect->set_pivot(anchor);
    const float at = cell.index * Step();
    rect->set_anchoredPosition(Vertical() ? glm::vec2(0.0f, -at) : glm::vec2(at, 0.0f));
  }
}

void RecyclingList::UpdateCells() {
  if (!content || !getObject || !View()) return;
  const Ref<UiRect> view = View();
  const float viewLength = Vertical() ? view->Size().y : view->Size().x;
  if (cellSize_ <= 0 && totalCount > 0) {
    // The first cell tells the size of all.
    Cell first{0, getObject(0)};
    // Without a cell there is no size yet, so a later frame tries again.
    if (!first.transform) return;
    Place(first);
    cells_.push_back(first);
    if (provideData) provideData(first.transform, 0);
    PrepareContent();
  }
  if (cellSize_ <= 0) return;
  const float scrolled = Scrolled();
  // With a step of 45, a distance of 100 and a view of 200, begin is floor(2.2) = 2 and end is
  // ceil(6.7) = 7, giving cells 2 to 6. Partly visible cells count as in view.
  const int begin = std::clamp(static_cast<int>(std::floor(scrolled / Step())), 0, totalCount);
  const int end =
      std::clamp(static_cast<int>(std::ceil((scrolled + viewLength) / Step())), begin, totalCount);
  // Cells that left the view go back first, so that their objects can serve again.
  for (size_t i = 0; i < cells_.size();) {
    if (cells_[i].index < begin || cells_[i].index >= end) {
      const Ref<Transform> leaving = cells_[i].transform;
      // Erased before the callback runs, from a copy of the reference, so `returnObject` sees a
      // list without this cell.
      cells_.erase(cells_.begin() + static_cast<long>(i));
      if (returnObject && leaving) returnObject(leaving);
    } else {
      ++i;
    }
  }
  for (int index = begin; index < end; ++index) {
    const auto known =
        std::find_if(cells_.begin(), cells_.end(), [&](const Cell& c) { return c.index == index; });
    if (known != cells_.end()) continue;
    Cell cell{index, getObject(index)};
    if (!cell.transform) continue;
    Place(cell);
    const auto after =
        std::find_if(cells_.begin(), cells_.end(), [&](const Cell& c) { return c.index > index; });
    // Inserting before the first higher index keeps `cells_` in index order when scrolling back.
    cells_.insert(after, cell);
    if (provideData) provideData(cell.transform, index);
  }
}

void RecyclingList::ClearCells() {
  // The cells are moved aside first, so a callback that reaches this list finds it already empty.
  const std::vector<Cell> leaving = std::move(cells_);
  cells_.clear();
  for (const Cell& cell : leaving) {
    if (returnObject && cell.transform) returnObject(cell.transform);
  }
}

void RecyclingList::RefillCells(int startIndex) {
  ClearCells();
  scrolling_ = false;
  if (!content) return;
  PrepareContent();
  // The first update measures a cell if none was measured before; only then can `startIndex`
  // become a distance. The second update fills the view at that distance.
  UpdateCells();
  if (cellSize_ > 0) {
    SetScrolled(std::max(startIndex, 0) * Step());
    UpdateCells();
  }
}

void RecyclingList::RefreshCells() {
  if (!content) return;
  PrepareContent();
  for (size_t i = 0; i < cells_.size();) {
    if (cells_[i].index >= totalCount) {
      const Ref<Transform> leaving = cells_[i].transform;
      cells_.erase(cells_.begin() + static_cast<long>(i));
      if (returnObject && leaving) returnObject(leaving);
    } else {
      ++i;
    }
  }
  // Setting the same distance again clamps it to the new length, in case `totalCount` shrank.
  if (cellSize_ > 0) SetScrolled(Scrolled());
  // Loops over a copy, so `provideData` may change `cells_` without upsetting the loop.
  for (const Cell& cell : std::vector<Cell>(cells_)) {
    if (provideData && cell.transform) provideData(cell.transform, cell.index);
  }
  UpdateCells();
}

void RecyclingList::ScrollToCellWithinTime(int index, float seconds) {
  if (!content) throw InvalidOperationError("the list has no content to scroll");
  if (cellSize_ <= 0) UpdateCells();
  const float target = std::max(index, 0) * Step();
  // Written as a negation so that NaN also jumps at once.
  if (!(seconds > 0)) {
    scrolling_ = false;
    SetScrolled(target);
    UpdateCells();
    return;
  }
  scrolling_ = true;
  scrollFrom_ = Scrolled();
  // Not clamped here; `SetScrolled` limits each step, so a target past the end reaches the end
  // early and rests there.
  scrollTo_ = target;
  scrollTime_ = seconds;
  scrollElapsed_ = 0;
}

void RecyclingList::OnFrame() {
  ScrollView::OnFrame();
  if (!content) return;
  if (scrolling_) {
    scrollElapsed_ += Time::DeltaTime();
    const float share = std::min(scrollElapsed_ / scrollTime_, 1.0f);
    // Worked out from the starting distance, not the current one, so a timed scroll overrides
    // drags and scrollbar moves while it runs.
    SetScrolled(scrollFrom_ + (scrollTo_ - scrollFrom_) * share);
    if (share >= 1.0f) scrolling_ = false;
  }
  UpdateCells();
}

}  // namespace Engine
