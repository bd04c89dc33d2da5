/*
 * Keeps siblings in order while making removal cheap: `Remove` empties a slot, and `Close` later
 * squeezes out the empty ones and renumbers the rest. Each object's `siblingSlot_` must match its
 * real slot, so whatever shifts members has to renumber them.
 */
#include "engine/scene/sibling_list.h"

#include <algorithm>
#include <utility>

#include "engine/scene/scene_object.h"

namespace Engine {

const std::vector<Ref<SceneObject>>& SiblingList::Items() const {
  Close();
  return slots_;
}

void SiblingList::PushBack(Ref<SceneObject> object) {
  object.Get()->siblingSlot_ = slots_.size();
  slots_.push_back(std::move(object));
}

void SiblingList::Insert(size_t index, Ref<SceneObject> object) {
  // Closed first, so that `index` counts members and not empty slots.
  Close();
  index = std::min(index, slots_.size());
  slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
  Renumber(index);
}

void SiblingList::Remove(SceneObject& object) {
  if (!Holds(object)) return;
  // Moving out leaves the slot empty before the reference goes.
  const Ref<SceneObject> keep = std::move(slots_[object.siblingSlot_]);
  ++empty_;
  // With 5 slots, the third removal closes them, as 3 * 2 > 5.
  if (empty_ * 2 > slots_.size()) Close();
}

int SiblingList::IndexOf(const SceneObject& object) const {
  if (!Holds(object)) return -1;
  Close();
  return static_cast<int>(object.siblingSlot_);
}

std::vector<Ref<SceneObject>> SiblingList::TakeAll() {
  Close();
  std::vector<Ref<SceneObject>> members = std::move(slots_);
  slots_.clear();
  return members;
}

bool SiblingList::Holds(const SceneObject& object) const {
  // The stored slot may be stale or belong to another list, so the pointer decides.
  return object.siblingSlot_ < slots_.size() && slots_[object.siblingSlot_].Get() == &object;
}

void SiblingList::Close() const {
  if (empty_ == 0) return;
  // Compares the pointer because a `Ref` to an object no longer alive tests false, yet its slot is
  // not empty.
  std::erase_if(slots_, [](const Ref<SceneObject>& slot) { return slot.Get() == nullptr; });
  empty_ = 0;
  Renumber(0);
}

void SiblingList::Renumber(size_t from) const {
  for (size_t slot = from; slot < slots_.size(); ++slot) slots_[slot].Get()->siblingSlot_ = slot;
}

}  // namespace Engine
