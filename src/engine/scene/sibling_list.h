#pragma once

#include <cstddef>
#include <vector>

#include "reflect/annotations.h"
#include "reflect/object.h"

/// The ordered children of one scene object, or the scene's roots. Owned by that object (or by the
/// world), main thread only, used by the engine's own sources.
///
/// Every member remembers its slot, so taking one out needs no search; the slot is left empty
/// rather than closed, and the next read that needs the order closes every empty slot in one pass.
/// Taking thousands of objects out one by one (the timers of a group) thus costs linear time in
/// all, not quadratic, and the order the others keep is never disturbed. Empty slots are closed
/// once they are the majority, so a list that is only ever added to and taken from stays small.
namespace Engine {

class SceneObject;

class HOST_ONLY SiblingList {
 public:
  /// The members in order, with no empty slot. Valid until the list next changes.
  const std::vector<Ref<SceneObject>>& Items() const;
  size_t Size() const { return slots_.size() - empty_; }
  bool Empty() const { return Size() == 0; }

  /// Adds `object`, which is in no list, at the end.
  void PushBack(Ref<SceneObject> object);
  /// Adds `object`, which is in no list, at `index` (0 .. Size()).
  void Insert(size_t index, Ref<SceneObject> object);
  /// Takes `object` out if it is a member. The list's reference is dropped only after its slot is
  /// empty, so the object may be released while the list is in a sound state.
  void Remove(SceneObject& object);
  /// The place of a member from 0; -1 for an object that is not one.
  int IndexOf(const SceneObject& object) const;

  /// Hands every member over and leaves the list empty.
  std::vector<Ref<SceneObject>> TakeAll();

 private:
  bool Holds(const SceneObject& object) const;
  /// Closes the empty slots and numbers the members again.
  void Close() const;
  void Renumber(size_t from) const;

  mutable std::vector<Ref<SceneObject>> slots_;
  mutable size_t empty_ = 0;
};

}  // namespace Engine
