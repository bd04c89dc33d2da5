/*
 * Keeps the tree of scene objects: creation, lookup by path, moves, activation, messages and
 * destruction. A parent's sibling list, or the world's roots, holds the references to objects,
 * while `parent_` is a plain pointer back up. Changes of activity spread down the tree through
 * `Wake` and `Sleep`, which walk copies because a component's step may change the tree.
 * Destruction unlinks an object at once and puts it on the world's `destroyed` list; `Release` is
 * the later part that lets go of its components and children.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/json.h"
#include "base/strings.h"
#include "engine/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/type_names.h"
#include "reflect/registry.h"

namespace Engine {
namespace {

// Among siblings of the same name the first wins. `activeOnly` looks at the object's own flag, so
// ancestors are up to the caller.
Ref<SceneObject> Named(const std::vector<Ref<SceneObject>>& objects, std::string_view name,
                       bool activeOnly) {
  for (const Ref<SceneObject>& object : objects) {
    if (object->Name() == name && (!activeOnly || object->IsActiveSelf())) return object;
  }
  return nullptr;
}

// Walks `names` down from `objects`; empty pieces (doubled or trailing slashes) are skipped.
Ref<SceneObject> Walk(const std::vector<Ref<SceneObject>>& objects,
                      const std::vector<std::string>& names, size_t first, bool activeOnly) {
  // `level` points first at the caller's list and then at `children`, a local copy that outlives
  // each turn of the loop. The walk does not go back: if the first "Panel" has no "Title", a
  // second sibling named "Panel" is not tried.
  const std::vector<Ref<SceneObject>>* level = &objects;
  std::vector<Ref<SceneObject>> children;
  Ref<SceneObject> found;
  for (size_t i = first; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    found = Named(*level, names[i], activeOnly);
    if (!found) return nullptr;
    children = found->Children();
    level = &children;
  }
  return found;
}

// Searches depth first, parents before children, and skips an inactive object with its whole
// subtree. A match of the first name whose remaining path fails does not end the search below it:
// for "A/B" in a tree A > A > B, the walk from the outer A finds no B, and the recursion then
// succeeds from the inner A.
Ref<SceneObject> FindBelow(const std::vector<Ref<SceneObject>>& objects,
                           const std::vector<std::string>& names) {
  for (const Ref<SceneObject>& object : objects) {
    if (!object->IsActiveSelf()) continue;
    if (object->Name() == names.front()) {
      if (names.size() == 1) return object;
      if (Ref<SceneObject> found = Walk(object->Children(), names, 1, true)) return found;
    }
    if (Ref<SceneObject> found = FindBelow(object->Children(), names)) return found;
  }
  return nullptr;
}

// Goes from the component's own type up through its bases. A method with the wanted parameter
// count is returned at once, while one without parameters is only remembered. With an argument, a
// derived `Hit()` therefore loses to a base `Hit(x)`, and is used only if no base has one.
Reflect::DynamicCall Receiver(const Object& component, const std::string& method,
                              bool withArgument) {
  const Reflect::Type* type = Reflect::Find(typeid(component));
  Reflect::DynamicCall withoutArgument = nullptr;
  for (; type; type = type->Base()) {
    for (const Reflect::Method& candidate : type->methods) {
      if (candidate.isStatic || !candidate.dynamicCall || candidate.name != method) continue;
      if (candidate.parameters == (withArgument ? 1 : 0)) return candidate.dynamicCall;
      if (candidate.parameters == 0 && !withoutArgument) withoutArgument = candidate.dynamicCall;
    }
  }
  return withoutArgument;
}

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(const std::string& name, SceneObject* parent) {
  if (parent && !parent->IsAlive()) Reflect::ThrowMissing(typeid(SceneObject), true);
  Ref<SceneObject> object = New<SceneObject>(name);
  // The parent is set before the transform is attached, because `Attach` walks up from here to
  // decide whether to run the creation step now.
  object->parent_ = parent;
  (parent ? parent->children_ : World::Get().roots).PushBack(object);
  object->Attach(New<Transform>());
  return object;
}

Ref<SceneObject> SceneObject::Find(const std::string& path) {
  const std::vector<std::string> names = Strings::Split(path, "/");
  const World& world = World::Get();
  Ref<SceneObject> found;
  if (path.starts_with('/')) {
    found = Walk(world.roots.Items(), names, 1, true);
  } else if (!path.empty()) {
    found = FindBelow(world.roots.Items(), names);
  }
  return found && found->IsActiveInHierarchy() ? found : nullptr;
}

Ref<SceneObject> SceneObject::FindChild(const std::string& path) const {
  return Walk(children_.Items(), Strings::Split(path, "/"), 0, false);
}

Ref<SceneObject> SceneObject::Parent() const { return RefTo(parent_); }

SiblingList& SceneObject::Siblings() const {
  return parent_ ? parent_->children_ : World::Get().roots;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  if (!alive_ || (parent && !parent->IsAlive())) {
    Reflect::ThrowMissing(typeid(SceneObject), true);
  }
  // The walk starts at `parent` itself, so making an object its own parent is refused too.
  for (const SceneObject* above = parent; above; above = above->parent_) {
    if (above == this) throw ArgumentError("a scene object cannot go below itself");
  }
  const Ref<Transform> transform = GetTransform();
  // The matrix and the active state depend on the old ancestors, so both are read before `Unlink`.
  // `keep` holds the object while no list does.
  const glm::mat4 world = transform->WorldMatrix();
  const Ref<SceneObject> keep = RefTo(this);
  const bool wasActive = IsActiveInHierarchy();
  Unlink();
  parent_ = parent;
  Siblings().PushBack(keep);
  if (keepWorldPlacement) transform->SetWorldMatrix(world);
  // `Wake` returns by itself when the new place is inactive. In a move between two active places
  // it calls `Create` again on components that may already have had it.
  if (wasActive && !IsActiveInHierarchy()) {
    Sleep();
  } else {
    Wake();
  }
}

Ref<SceneObject> SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw ArgumentError(fmt::format("{} has no child {}", name_, index));
  }
  return children_.Items()[static_cast<size_t>(index)];
}

int SceneObject::SiblingIndex() const { return Siblings().IndexOf(*this); }

void SceneObject::SetSiblingIndex(int index) {
  if (!alive_) return;
  SiblingList& siblings = Siblings();
  const Ref<SceneObject> keep = RefTo(this);
  siblings.Remove(*this);
  // Clamped after the removal, so the index counts the other siblings: moving A to 2 in A B C D
  // gives B C A D. `SetAsLastSibling` passes 4 there, which becomes 3, the end.
  index = std::clamp(index, 0, static_cast<int>(siblings.Size()));
  siblings.Insert(static_cast<size_t>(index), keep);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().Size())); }

bool SceneObject::IsActiveInHierarchy() const {
  for (const SceneObject* object = this; object; object = object->parent_) {
    if (!object->activeSelf_ || !object->alive_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  // Read before the flag changes: an object already inactive through an ancestor must not run its
  // deactivation steps a second time.
  const bool wasActive = IsActiveInHierarchy();
  activeSelf_ = active;
  if (active) {
    Wake();
  } else if (wasActive) {
    Sleep();
  }
}

void SceneObject::Sleep() {
  for (const Ref<Component>& component : Components()) component->Deactivated();
  for (const Ref<SceneObject>& child : Children()) {
    // A child that is inactive by its own flag was already asleep, so its subtree is left alone.
    if (child->IsActiveSelf()) child->Sleep();
  }
}

void SceneObject::Wake() {
  // Tested again for each child, since a creation step further up may have deactivated or
  // destroyed an ancestor meanwhile.
  if (!IsActiveInHierarchy()) return;
  for (const Ref<Component>& component : Components()) component->Create();
  for (const Ref<SceneObject>& child : Children()) {
    if (child->IsActiveSelf()) child->Wake();
  }
}

Ref<Transform> SceneObject::GetTransform() const {
  if (components_.empty()) Reflect::ThrowMissing(typeid(Transform), false);
  // The cast relies on `Attach` keeping a transform in the first slot.
  return Ref<Transform>(static_cast<Transform*>(components_.front().Get()));
}

Ref<Component> SceneObject::GetComponent(const std::string& typeName) const {
  for (const Ref<Component>& component : components_) {
    if (IsOfTypeNamed(*component.Get(), typeName)) return component;
  }
  return nullptr;
}

Ref<Component> SceneObject::AddComponent(const std::string& typeName) {
  const Reflect::Type* type = Reflect::Find(typeName);
  if (!type) {
    for (const Reflect::Type* known : Reflect::AllTypes()) {
      // Simple names are tried only after the full name fails; if several types share one, the
      // first in registry order is taken.
      if (known->SimpleName() == typeName) {
        type = known;
        break;
      }
    }
  }
  Ref<Component> component;
  if (type && type->create) component = type->create().As<Component>();
  if (!component) throw ArgumentError("no component type can be made by the name " + typeName);
  Attach(component);
  return component;
}

void SceneObject::Attach(Ref<Component> component) {
  if (!alive_) Reflect::ThrowMissing(typeid(SceneObject), true);
  Component* const attached = component.Get();
  if (!attached || attached->owner_) {
    throw ArgumentError("a component can be attached once, to one scene object");
  }
  World& world = World::Get();
  // The owner and the alive flag are set before `Create`, and the owner also marks the component
  // as used, so a second `Attach` throws.
  attached->owner_ = RefTo(this);
  attached->alive_ = true;
  if (auto* transform = dynamic_cast<Transform*>(attached)) {
    // The first component is always the transform; a derived kind replaces the plain one.
    if (!components_.empty()) {
      const Ref<Transform> replaced = GetTransform();
      // The values are copied while the old transform still holds the first slot; replacing it in
      // place keeps `GetTransform` valid.
      transform->CopyPlacement(*replaced);
      replaced->alive_ = false;
      components_.front() = component;
    } else {
      components_.push_back(component);
    }
  } else {
    components_.push_back(component);
  }
  world.components.push_back(component);
  world.awaitingFirstFrame.push_back(component);
  // On an inactive object the component is only registered; its creation step waits for `Wake`.
  if (IsActiveInHierarchy()) attached->Create();
}

void SceneObject::SendMessage(const std::string& method) { Deliver(method, nullptr); }

void SceneObject::SendMessage(const std::string& method, const Json& argument) {
  Deliver(method, &argument);
}

void SceneObject::Deliver(const std::string& method, const Json* argument) {
  if (!alive_) Reflect::ThrowMissing(typeid(SceneObject), true);
  if (!IsActiveInHierarchy()) return;
  bool received = false;
  for (const Ref<Component>& component : Components()) {
    if (!component) continue;
    const Reflect::DynamicCall call = Receiver(*component.Get(), method, argument != nullptr);
    if (!call) continue;
    // Set before the call, so a receiver that throws still counts as one. Its failure is logged
    // and the remaining components get the message.
    received = true;
    try {
      call(component.Get(), argument);
    } catch (const std::exception& failure) {
      Log::Failure(fmt::format("{}.{} (message to {})", component->TypeName(), method, name_),
                   failure);
    }
  }
  if (!received) Log::Warning(fmt::format("the message {} has no receiver on {}", method, name_));
}

void SceneObject::Destroy() {
  // A component step that destroys its own object again ends here instead of recursing.
  if (!alive_ || destroying_) return;
  destroying_ = true;
  const Ref<SceneObject> keep = RefTo(this);
  for (const Ref<SceneObject>& child : Children()) child->Destroy();
  for (const Ref<Component>& component : Components()) component->Destroyed();
  // Children that a destruction step made go too; one whose own destruction is under way ends it.
  for (;;) {
    // Gathered first, because each `Destroy` unlinks the child from the list being read. The loop
    // repeats because those destructions may make further children.
    std::vector<Ref<SceneObject>> made;
    for (const Ref<SceneObject>& child : children_.Items()) {
      if (!child->destroying_) made.push_back(child);
    }
    if (made.empty()) break;
    for (const Ref<SceneObject>& child : made) child->Destroy();
  }
  // Cleared only after the steps above, which thus still see a living object.
  alive_ = false;
  Unlink();
  World::Get().destroyed.push_back(keep);
}

void SceneObject::Unlink() {
  // `Siblings` chooses the list through `parent_`, so the removal must come before the pointer is
  // cleared.
  Siblings().Remove(*this);
  parent_ = nullptr;
}

void SceneObject::Release() {
  // Moved into locals so that the members are already empty when the references are dropped at the
  // end of the function.
  const std::vector<Ref<Component>> components = std::move(components_);
  const std::vector<Ref<SceneObject>> children = children_.TakeAll();
  components_.clear();
}

}  // namespace Engine
