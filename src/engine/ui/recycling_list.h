#pragma once

#include <vector>

#include "base/callback.h"
#include "engine/scene/transform.h"
#include "engine/ui/scroll_view.h"

/// A scroll view over `totalCount` cells of one size that keeps alive only the cells in view. It
/// asks its cell source for a cell when one comes into view (`getObject`, with the index from 0),
/// hands it back when it leaves (`returnObject`), and has its data source fill each cell it
/// places (`provideData`, with the index from 0). Cells lie in a column from the top (vertical)
/// or a row from the left, each the size of the first cell given, `spacing` apart. Main thread.
namespace Engine {

class RecyclingList : public ScrollView {
 public:
  int totalCount = 0;
  float spacing = 0;
  Callback<Ref<Transform>(int)> getObject;
  Callback<void(Ref<Transform>)> returnObject;
  Callback<void(Ref<Transform>, int)> provideData;

  /// Returns every cell and fills the view again, starting at cell `startIndex`.
  void RefillCells(int startIndex);
  /// Fills the cells in view again from their data.
  void RefreshCells();
  /// Returns every cell.
  void ClearCells();
  /// Scrolls so that cell `index` is at the start of the view, over `seconds` (at once for 0).
  void ScrollToCellWithinTime(int index, float seconds);

  /// The cells alive now, in index order.
  int VisibleCellCount() const { return static_cast<int>(cells_.size()); }

  void OnFrame() override;

 private:
  struct HOST_ONLY Cell {
    int index;
    Ref<Transform> transform;
  };

  bool Vertical() const { return vertical || !horizontal; }
  void PrepareContent();
  /// How far the content has moved from its start, along the list.
  float Scrolled();
  void SetScrolled(float distance);
  float Step() const { return cellSize_ + spacing; }
  void Place(Cell& cell);
  void UpdateCells();

  HOST_ONLY std::vector<Cell> cells_;
  float cellSize_ = 0;
  bool scrolling_ = false;
  float scrollFrom_ = 0;
  float scrollTo_ = 0;
  float scrollTime_ = 0;
  float scrollElapsed_ = 0;
};

}  // namespace Engine
