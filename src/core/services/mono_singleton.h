#pragma once

#include <typeinfo>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/type_names.h"
#include "reflect/hotfix.h"

/// The base of every manager of the shell: a component on a scene object of its own, named after
/// the manager's type, under the root object "Helper" that survives scene loads. `One` makes it on
/// first use and gives the same instance until it is disposed or its object destroyed. A component
/// of the type that was placed in a scene by hand is never found. Main thread only.
namespace RuvuZuve {

template <class T>
class MonoSingleton : public Engine::Component {
 public:
  static Ref<T> One() {
    if (_Instance) return _Instance;
    const Ref<Engine::SceneObject> object =
        Engine::SceneObject::Create(Engine::SimpleTypeName(typeid(T)));
    // The manager's creation step runs inside this call, before it is the instance, so it must not
    // ask for its own `One`.
    const Ref<T> made = object->template AddComponent<T>();
    _Instance = made;
    Ref<Engine::SceneObject> helper = Engine::SceneObject::Find("/Helper");
    if (!helper) {
      helper = Engine::SceneObject::Create("Helper");
      helper->KeepAcrossLoads();
    }
    object->SetParent(helper.Get());
    object->GetTransform()->ResetLocal();
    return made;
  }

  /// The manager when one lives, without making one; tests false otherwise.
  HOST_ONLY static Ref<T> Existing() { return _Instance; }

  /// Destroys this manager's object; the next `One` makes a fresh manager.
  virtual void Dispose() {
    if (const Ref<Engine::SceneObject> owner = Owner()) owner->Destroy();
    _Instance = nullptr;
  }

 protected:
  /// Tests false once its object was destroyed.
  static inline Ref<T> _Instance;
};

}  // namespace RuvuZuve
