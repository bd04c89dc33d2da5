#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "base/json_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/sibling_list.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"

/// A thing in the scene: a name, a place in the hierarchy, a transform and other components. Made
/// with `Create`, held by its parent (or, at the root, by the scene), main thread only.
///
/// `Destroy` runs the destruction steps of its children first, then its own, and unlinks it at
/// once; from then on it is not alive and every `Ref` to it tests false. Its memory stays until
/// the end of the frame and for as long as a `Ref` holds it, so an operation that destroys its own
/// object can finish. Whatever a step creates, destroys or moves is safe: the engine walks copies.
namespace Engine {

class Transform;

class SceneObject : public Object {
 public:
  /// Use `Create`; an object made otherwise is in no scene.
  HOST_ONLY explicit SceneObject(std::string name);
  ~SceneObject() override;

  /// A new active object with a transform, the last child of `parent`, or a root when none.
  static Ref<SceneObject> Create(const std::string& name, SceneObject* parent = nullptr);

  /// An object that is active in the hierarchy, by path. "/Helper/InvokeGroup" starts at the
  /// roots; "InvokeGroup" or "Helper/InvokeGroup" is the first such path found anywhere, depth
  /// first. Empty when there is none.
  static Ref<SceneObject> Find(const std::string& path);

  /// A descendant by a path of child names ("Panel/Title"), active or not; empty when missing.
  Ref<SceneObject> FindChild(const std::string& path) const;

  bool IsAlive() const override { return alive_; }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  /// The parent; empty for a root.
  Ref<SceneObject> Parent() const;
  /// Moves this to the end of `parent`'s children, or to the roots for none. With
  /// `keepWorldPlacement` the world position, rotation and scale stay; otherwise the local ones.
  /// Under an active parent the subtree's waiting creation steps run; moved from an active place
  /// under an inactive one, its `OnDisable` steps run.
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);

  int ChildCount() const { return static_cast<int>(children_.Size()); }
  /// Throws `ArgumentError` outside 0 .. ChildCount() - 1.
  Ref<SceneObject> Child(int index) const;
  std::vector<Ref<SceneObject>> Children() const { return children_.Items(); }

  /// The place among the siblings (or the roots), from 0.
  int SiblingIndex() const;
  /// Clamped to the siblings.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const;
  /// Activating an object runs the creation steps that waited for it, in the whole subtree;
  /// deactivating one that was active in the hierarchy runs the subtree's `OnDisable` steps.
  void SetActive(bool active);

  /// A root so marked survives `Scene::LoadScene`; for a child, it takes effect once it is a root.
  void KeepAcrossLoads() { keptAcrossLoads_ = true; }
  bool IsKeptAcrossLoads() const { return keptAcrossLoads_; }

  Ref<Transform> GetTransform() const;

  /// Makes a `T` with `New`, attaches it and runs its creation step before returning. A transform
  /// of a derived kind (a UI rectangle) takes the place of the plain one, keeping its values.
  template <class T>
  HOST_ONLY Ref<T> AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    Ref<T> component = New<T>();
    Attach(component);
    return component;
  }

  /// Makes a component of the reflected type of that full or simple name, as `AddComponent<T>`
  /// does. Throws `ArgumentError` for a name that is no component type that can be made.
  Ref<Component> AddComponent(const std::string& typeName);

  /// The first component that is a `T`; empty when none.
  template <class T>
  HOST_ONLY Ref<T> GetComponent() const {
    for (const Ref<Component>& component : components_) {
      if (T* found = dynamic_cast<T*>(component.Get())) return RefTo(found);
    }
    return nullptr;
  }

  /// The first component of that type or a type derived from it, by full ("Engine.Transform") or
  /// simple ("Transform") name; empty when none.
  Ref<Component> GetComponent(const std::string& typeName) const;
  std::vector<Ref<Component>> Components() const { return components_; }

  /// Attaches a component made elsewhere, as `AddComponent` does.
  void Attach(Ref<Component> component);

  /// Calls the operation of that name on every component that has one, through the type registry.
  /// With an argument an operation that takes one is preferred, then one that takes none. Nothing
  /// is sent to an object inactive in the hierarchy; no receiver at all is a warning.
  void SendMessage(const std::string& method);
  void SendMessage(const std::string& method, const Json& argument);

  void Destroy();

 private:
  friend class Loop;
  friend class Scene;
  friend class SiblingList;

  void Deliver(const std::string& method, const Json* argument);
  SiblingList& Siblings() const;
  void Unlink();
  void Wake();
  void Sleep();
  /// Lets go of components and children once the frame is over.
  void Release();

  std::string name_;
  SceneObject* parent_ = nullptr;
  SiblingList children_;
  /// Where this is in its parent's children or the roots; kept by that list.
  size_t siblingSlot_ = 0;
  std::vector<Ref<Component>> components_;
  bool activeSelf_ = true;
  bool alive_ = true;
  bool destroying_ = false;
  bool keptAcrossLoads_ = false;
};

}  // namespace Engine
