#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/ui/recycling_list.h"
#include "reflect/hotfix.h"

/// Connects the recycling list on its own object to a cell template and to one script callback
/// that fills a cell by its index (from 1). Cells that leave the view are pooled and reused before
/// new ones are made. One to an object, beside the list. Main thread.
class HOTFIXABLE ScrollViewController : public Engine::Component {
 public:
  ScrollViewController() = default;

  /// Takes the list, becomes its cell and data source and fills it from the first cell.
  void Show();
  /// Lets go of the list, which holds this controller through its sources.
  void OnDestroy() override;
  void SetCellCount(int count, bool reset);
  void SrollToCellWithinTime(int index, float time);
  void RefreshCells();
  void AddCellListener(const Callback<void(Ref<Engine::Transform>, int)>& cellCallBack);
  /// The cell of that index (from 1) while it is alive; none otherwise.
  Ref<Engine::Transform> GetItem(int index);

  virtual Ref<Engine::Transform> GetObject(int index);
  virtual void ReturnObject(const Ref<Engine::Transform>& trans);
  virtual void ProvideData(const Ref<Engine::Transform>& transform, int idx);

  float get_scrollBarValue();
  void set_scrollBarValue(float value);

  Ref<Engine::Template> itemCell;
  int totalCount = -1;
  /// Returned cells, the last returned on top (at the end).
  std::vector<Ref<Engine::Transform>> pool;
  Callback<void(Ref<Engine::Transform>, int)> _cellCallBack;
  Ref<Engine::RecyclingList> ls;
};
