#pragma once

#include <map>
#include <string>
#include <typeinfo>

#include "base/error.h"
#include "core/services/mono_singleton.h"
#include "engine/scene/component.h"
#include "engine/type_names.h"
#include "reflect/hotfix.h"

/// The registry of live controllers by their simple type name ("Core", "ShowLoadingController"),
/// through which code finds the controllers that scenes and templates hold. Each controller puts
/// itself in and, where it matters, takes itself out; an entry of a destroyed controller stays and
/// gives a reference that tests false. Main thread only.
class HOTFIXABLE ModuleManager : public RuvuZuve::MonoSingleton<ModuleManager> {
 public:
  /// Stores `module` under T's simple name, in place of an earlier entry of that name.
  template <class T>
  GENERIC_HOOK(Engine::Component)
  void setModule(Ref<T> module);

  /// The entry under T's simple name; empty when there is none. Throws `InvalidCastError` for an
  /// entry of another type.
  template <class T>
  GENERIC_HOOK(Engine::Component)
  Ref<T> getModule();

  /// The entry under `name`; empty when there is none.
  Ref<Engine::Component> getModule(const std::string& name);

  void RemoveModule(const std::string& name);

  std::map<std::string, Ref<Engine::Component>> moduleDic;
};

template <class T>
void ModuleManager::setModule(Ref<T> module) {
  Ref<Engine::Component> asComponent = module;
  HOTFIX_GENERIC(ModuleManager, setModule<Engine::Component>, asComponent);
  moduleDic[Engine::SimpleTypeName(typeid(T))] = std::move(asComponent);
}

template <class T>
Ref<T> ModuleManager::getModule() {
  const auto cast = [](const Ref<Engine::Component>& entry) -> Ref<T> {
    if (!entry.Get()) return nullptr;
    Ref<T> typed = entry.template As<T>();
    if (!typed.Get()) {
      throw InvalidCastError("the module " + entry.Get()->TypeName() + " is no " +
                             Engine::SimpleTypeName(typeid(T)));
    }
    return typed;
  };
  // The hook by hand: the script's result is converted to T like an entry of the map.
  if (::Reflect::kSlot<&ModuleManager::getModule<Engine::Component>>.IsSet()) [[unlikely]] {
    if (auto result = ::Reflect::RunHotfix<&ModuleManager::getModule<Engine::Component>>(this)) {
      return cast(result.Take());
    }
  }
  const auto found = moduleDic.find(Engine::SimpleTypeName(typeid(T)));
  return found == moduleDic.end() ? nullptr : cast(found->second);
}
