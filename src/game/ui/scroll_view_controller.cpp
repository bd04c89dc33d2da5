/*
 * Feeds a recycling list: the list asks for a cell, has it filled by index and hands it back,
 * which ends in GetObject, ProvideData and ReturnObject. Show installs these three sources; a
 * count or callback set earlier is only stored until then. The list counts cells from 0, the
 * callback and GetItem from 1. The cell's name carries the index, and GetItem searches by that
 * name.
 */
#include "game/ui/scroll_view_controller.h"

#include <algorithm>

#include "base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scrollbar.h"
#include "reflect/registry.h"

namespace {

// Goes from each component's runtime type up through its base types, so an inherited method counts
// too. Only the name is compared, not the parameters.
bool Answers(const Engine::SceneObject& object, std::string_view method) {
  for (const Ref<Engine::Component>& component : object.Components()) {
    if (!component.Get()) continue;
    const Engine::Component& held = *component.Get();
    for (const Reflect::Type* type = Reflect::Find(typeid(held)); type; type = type->Base()) {
      for (const Reflect::Method& each : type->methods) {
        if (method == each.name) return true;
      }
    }
  }
  return false;
}

}  // namespace

void ScrollViewController::Show() {
  HOTFIX(Show);
  ls = Owner()->GetComponent<Engine::RecyclingList>();
  if (!ls) throw MissingObjectError("ScrollViewController needs a recycling list on its object");
  const Ref<ScrollViewController> self = RefTo(this);
  ls->getObject = [self](int index) { return self->GetObject(index); };
  ls->returnObject = [self](Ref<Engine::Transform> cell) { self->ReturnObject(cell); };
  ls->provideData = [self](Ref<Engine::Transform> cell, int index) {
    self->ProvideData(cell, index);
  };
  // The count must be in place before RefillCells builds the cells; a SetCellCount made before
  // Show reaches the list here.
  ls->totalCount = totalCount;
  ls->RefillCells(0);
}

void ScrollViewController::OnDestroy() {
  HOTFIX(OnDestroy);
  if (!ls.Get()) return;
  ls.Get()->getObject = nullptr;
  ls.Get()->returnObject = nullptr;
  ls.Get()->provideData = nullptr;
  ls = nullptr;
}

void ScrollViewController::SetCellCount(int count, bool reset) {
  HOTFIX(SetCellCount, count, reset);
  totalCount = count;
  if (!ls) return;
  ls->totalCount = count;
  ls->RefreshCells();
  // A jump to the first cell in zero time; with no cells there is nothing to scroll to.
  if (count != 0 && reset) ls->ScrollToCellWithinTime(0, 0);
}

void ScrollViewController::SrollToCellWithinTime(int index, float time) {
  HOTFIX(SrollToCellWithinTime, index, time);
  // Tested before the list itself, so a controller set to 0 cells may be asked to scroll even
  // before Show.
  if (totalCount == 0) return;
  if (!ls) throw MissingObjectError("the list is not shown yet");
  ls->ScrollToCellWithinTime(index, time);
}

void ScrollViewController::RefreshCells() {
  HOTFIX(RefreshCells);
  if (ls) ls->RefreshCells();
}

void ScrollViewController::AddCellListener(
    const Callback<void(Ref<Engine::Transform>, int)>& cellCallBack) {
  HOTFIX(AddCellListener, cellCallBack);
  _cellCallBack = cellCallBack;
}

// Rebuilds the name that ProvideData wrote: template "Cell" and index 3 give "Content/Cell_3".
Ref<Engine::Transform> ScrollViewController::GetItem(int index) {
  HOTFIX(GetItem, index);
  if (!itemCell) return nullptr;
  const Ref<Engine::SceneObject> found =
      Owner()->FindChild("Content/" + itemCell->Name() + "_" + std::to_string(index));
  return found ? found->GetTransform() : nullptr;
}

Ref<Engine::Transform> ScrollViewController::GetObject(int index) {
  HOTFIX(GetObject, index);
  while (!pool.empty()) {
    const Ref<Engine::Transform> pooled = pool.back();
    pool.pop_back();
    // A pooled cell that somebody destroyed is no use.
    if (!pooled) continue;
    pooled->Owner()->SetActive(true);
    return pooled;
  }
  if (!itemCell) throw MissingObjectError("ScrollViewController has no cell template");
  const Ref<Engine::SceneObject> made = itemCell->Instantiate();
  made->SetName(itemCell->Name());
  return made->GetTransform();
}

void ScrollViewController::ReturnObject(const Ref<Engine::Transform>& trans) {
  HOTFIX(ReturnObject, trans);
  if (!trans) return;
  const Ref<Engine::SceneObject> cell = trans->Owner();
  // Cells need not answer the message, so one without a receiver is not told.
  if (Answers(*cell, "ScrollCellReturn")) cell->SendMessage("ScrollCellReturn");
  cell->SetActive(false);
  // Outside "Content" the pooled cell can no longer be found by GetItem under the index still in
  // its name.
  cell->SetParent(Owner().Get(), false);
  pool.push_back(trans);
}

// Index 0 from the list becomes name suffix 1 and callback argument 1. Without a callback the cell
// is neither named nor filled, so a new one keeps the plain template name and GetItem does not
// find it.
void ScrollViewController::ProvideData(const Ref<Engine::Transform>& transform, int idx) {
  HOTFIX(ProvideData, transform, idx);
  if (!_cellCallBack) return;
  if (itemCell) transform->Owner()->SetName(itemCell->Name() + "_" + std::to_string(idx + 1));
  _cellCallBack(transform, idx + 1);
}

float ScrollViewController::get_scrollBarValue() {
  HOTFIX(get_scrollBarValue);
  if (!ls) return 0;
  if (ls->horizontal && ls->horizontalScrollbar) return ls->horizontalScrollbar->get_value();
  if (ls->vertical && ls->verticalScrollbar) return ls->verticalScrollbar->get_value();
  return 0;
}

void ScrollViewController::set_scrollBarValue(float value) {
  HOTFIX(set_scrollBarValue, value);
  if (!ls) return;
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  if (ls->horizontalScrollbar) {
    ls->horizontalScrollbar->set_value(clamped);
  } else if (ls->verticalScrollbar) {
    ls->verticalScrollbar->set_value(clamped);
  }
}
