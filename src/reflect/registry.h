#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "base/json_fwd.h"
#include "reflect/hotfix.h"

struct lua_State;

/// The one registry of the program's types, written at build time by tools/reflect from the
/// headers and filled before `main`. Scripts, hotfix slots, JSON records, messages by name,
/// templates and enumerator names all read it. It is only read after start-up, from any thread.
namespace Reflect {

/// A script-side operation: the arguments from stack index 1 (the object first, for an instance
/// operation), the results pushed.
using ScriptFunction = int (*)(lua_State*);

/// Whether the values at `first` .. `first + count - 1` suit an overload.
using ScriptAccepts = bool (*)(lua_State*, int first, int count);

/// A call by name with at most one plain argument, for engine messages and animation events;
/// null when the operation takes anything else.
using DynamicCall = void (*)(Object* self, const Json* argument);

/// Stands for the type of a parameter in calls that must fit it exactly: one address per type,
/// known without the type's definition.
using ParameterType = const void*;

template <class T>
inline constexpr char kParameterTag = 0;

/// A parameter taken by value or by const reference stands for its plain type; one taken by any
/// other reference stands for itself, so that a value does not fit it.
template <class P>
constexpr ParameterType ParameterTypeOf() {
  if constexpr (!std::is_reference_v<P> ||
                (std::is_lvalue_reference_v<P> && std::is_const_v<std::remove_reference_t<P>>)) {
    return &kParameterTag<std::remove_cvref_t<P>>;
  } else {
    return &kParameterTag<P>;
  }
}

/// The types of the parameters `P...`, in order, and a null after the last.
template <class... P>
inline constexpr ParameterType kParameterTypes[sizeof...(P) + 1] = {ParameterTypeOf<P>()...,
                                                                    nullptr};

/// A call from the host: `arguments[k]` points to a value of exactly the plain type of parameter
/// k. `self` is unused for a static operation; a result is dropped.
using ExactCall = void (*)(Object* self, void* const* arguments);

struct Method {
  const char* name;
  /// Position among the operations of this name in the class, from 0: the `k` of "__Hotfix{k}_".
  int overload;
  int parameters;
  bool isStatic;
  bool isPublic;
  ScriptFunction call;
  ScriptAccepts accepts;
  DynamicCall dynamicCall;
  /// The hotfix slot, for the operations of a `HOTFIXABLE` class; null otherwise.
  HotfixSlot* slot;
  /// What a script's function needs to serve in `slot`.
  Hotfix::Invoke hotfixInvoke;
  /// Calls the operation with default arguments on `self` (null when static), for tests that
  /// prove that each hooked operation opens with its hook. Null when arguments cannot be made.
  void (*probe)(Object* self);
  /// For a virtual operation: the call of this class's own definition, which `base` uses.
  ScriptFunction baseCall;
  /// Declared by a `HOTFIXABLE` class itself, so it must have a slot and open with its hook.
  bool hooked;
  /// The types of the `parameters` parameters; null when they are not known.
  const ParameterType* parameterTypes = nullptr;
  /// Null when the host cannot call the operation with values of its parameter types.
  ExactCall exactCall = nullptr;
};

struct Field {
  const char* name;
  bool isStatic;
  bool isPublic;
  /// Null for a member that cannot be read or written.
  ScriptFunction get;
  ScriptFunction set;
  /// The member's key in a JSON record; null when it is none.
  const char* jsonKey;
  void (*readJson)(void* record, const Json& value);
  Json (*writeJson)(const void* record);
  /// Sets the member of a record from the Lua value at `index`; null when it cannot be set.
  void (*assign)(lua_State* L, int index, void* record);
};

struct Enumerator {
  const char* name;
  std::int64_t value;
};

struct Type {
  /// The full name with "." between namespaces, such as "Engine.SceneObject".
  const char* name;
  std::type_index id;
  /// The reflected base class, or `typeid(void)`.
  std::type_index baseId;
  bool isObject;
  bool isEnum;
  bool isHotfixable;
  std::vector<Method> methods;
  /// Constructors are methods named ".ctor"; their slots are "_c__Hotfix{k}_ctor".
  std::vector<Method> constructors;
  std::vector<Field> fields;
  std::vector<Enumerator> enumerators;
  /// Makes an instance for tests: the singleton's `One`, or a default construction through `New`.
  Ref<Object> (*sample)();
  /// A default construction through `New`; null for a type that has none. Templates and scenes
  /// make their components with it.
  Ref<Object> (*create)();
  /// The `Object` base of a pointer to this type.
  Object* (*upcast)(void* object);
  /// For a `HOTFIXABLE` class: the operations it declares that `HOST_ONLY` keeps from scripts, or
  /// that scripts cannot call, and that therefore have no slot (".ctor" for a constructor).
  std::vector<const char*> operationsWithoutSlot;

  const Type* Base() const;
  bool IsA(const Type& other) const;
  /// The last part of `name`.
  std::string_view SimpleName() const;
};

/// Called by the generated tables before `main`.
void Add(Type type);

/// Makes `extra` find the type registered under `known`, such as the box that carries a record.
void AddAlias(std::type_index extra, std::type_index known);

/// The type of that full name, or null.
const Type* Find(std::string_view name);
const Type* Find(const std::type_info& type);
const Type* Find(std::type_index type);

/// The operation of that name on `type` or a base, instance or static, public or not, whose
/// parameters are exactly of the types given; null when there is none.
const Method* FindExact(const Type& type, std::string_view name,
                        std::span<const ParameterType> parameterTypes);

/// Every registered type, in the order of registration.
std::span<const Type* const> AllTypes();

}  // namespace Reflect
