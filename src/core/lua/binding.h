/*
 * Turns C++ member pointers into the uniform function pointers that `Reflect::Method`,
 * `Reflect::Field` and `Reflect::Type` hold. A script call enters through `Call`, which reads the
 * Lua values into a tuple, finds the object, runs the operation and pushes the result followed by
 * the written parameters, with `Guarded` turning exceptions into Lua errors. `HotfixInvoke` goes
 * the other way and hands the host's arguments to a script function. What a signature allows is
 * settled at compile time: an ability it lacks stays a null pointer in the entry, so users of the
 * tables must test before calling.
 */
#pragma once

#include <fmt/format.h>

#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "base/json.h"
#include "core/lua/convert.h"
#include "core/lua/delegate_bridge.h"
#include "core/lua/lua_table.h"
#include "reflect/registry.h"

/// The pieces from which the generated reflection tables are made: one small thunk per member
/// pointer. Nothing here is written by hand for a class.
namespace Embla::Binding {

template <class F>
using Traits = Reflect::OperationTraits<F>;

/// A parameter that the callee writes: a non-const reference to anything but an object.
template <class P>
constexpr bool kIsOut =
    std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>> &&
    !IsObject<std::remove_cvref_t<P>>;

template <class P>
using Plain = std::remove_cvref_t<P>;

/// What holds an argument between its conversion and the call.
template <class P>
struct Argument {
  using Stored = Plain<P>;
  // A script may leave out a parameter that the callee writes, or pass nil, and the callee then
  // starts from a default value. A value that is passed is converted as usual, so it also serves
  // as input.
  static Stored Read(lua_State* L, int index) {
    if constexpr (kIsOut<P>) {
      if (lua_isnoneornil(L, index)) return Stored{};
    }
    return Convert<Stored>::Check(L, index);
  }
  static P Pass(Stored& stored) {
    // A by-value parameter takes its argument over: a routine can only be moved.
    if constexpr (std::is_reference_v<P>) {
      // The reference is to the stored value itself, so what the callee writes through an `int&`
      // lands in the tuple, where `PushOuts` picks it up after the call.
      return static_cast<P>(stored);
    } else {
      return std::move(stored);
    }
  }
};

// Objects passed by reference are not copied: the address of the object that `Check` returns is
// kept and dereferenced at the call. Changes made by the callee therefore reach the script's own
// object, and `kIsOut` excludes such parameters from the extra results.
template <class P>
  requires(IsObject<Plain<P>> && std::is_reference_v<P>)
struct Argument<P> {
  using Stored = Plain<P>*;
  static Stored Read(lua_State* L, int index) { return &Convert<Plain<P>>::Check(L, index); }
  static P Pass(Stored stored) { return static_cast<P>(*stored); }
};

// Void has no conversion, yet it is acceptable as a result, so it is admitted here for results
// while parameters are tested with `Convertible` alone.
template <class T>
constexpr bool kUsable = Convertible<T> || std::is_void_v<T>;

template <class T>
struct UsableAll;
template <class... A>
struct UsableAll<std::tuple<A...>> {
  // An empty parameter list folds to true, so an operation without parameters passes.
  static constexpr bool value = (Convertible<A> && ...);
};

/// Whether scripts can call the operation: every parameter and the result convertible.
template <auto M>
constexpr bool kCallable = UsableAll<typename Traits<decltype(M)>::Parameters>::value &&
                           kUsable<Plain<typename Traits<decltype(M)>::Result>>;

// Looks for the object at stack index 1 whatever `first` the caller uses, so a thunk must leave it
// there. A plain record lives inside a `Box`, and the pointer returned leads into that box, so
// writes change the record the script holds rather than a copy.
template <class C>
C* SelfOf(lua_State* L) {
  if constexpr (std::is_base_of_v<Object, C>) {
    return ObjectConvert<C>::Check(L, 1, false);
  } else {
    return &ObjectConvert<Box<C>>::Check(L, 1, false)->value;
  }
}

// Leaves one message string on top of the stack for `lua_error`. It takes the operation's name
// from the upvalues of the running closure, so it must be called from inside the C function that
// Lua invoked; without a usable name it prints "?".
void PushArgumentFailure(lua_State* L, const BadArgument& failure);

/// Runs `body`, turning a failure into a Lua error once nothing of the host is left on the stack.
template <class Body>
int Guarded(lua_State* L, Body&& body) {
  // The handlers are tried in order, so `BadArgument` stands before the general one to keep its
  // message with the argument number. Anything thrown that is not a `std::exception` passes
  // through.
  try {
    return body();
  } catch (const BadArgument& failure) {
    PushArgumentFailure(L, failure);
  } catch (const std::exception&) {
    Translator::Of(L).PushFailure(L, std::current_exception());
  }
  // `lua_error` does not return and may leave by a long jump, which skips destructors. It stands
  // after the handlers so that the argument tuple and the caught exception are already destroyed.
  return lua_error(L);
}

// Pushes the written parameters in declaration order and returns how many there were. The index
// travels as a type because `kIsOut` must be decided at compile time for each parameter.
template <class Parameters, class Tuple, size_t... I>
int PushOuts([[maybe_unused]] lua_State* L, [[maybe_unused]] Tuple& stored,
             std::index_sequence<I...>) {
  int pushed = 0;
  [[maybe_unused]] const auto one = [&]<size_t K>(std::integral_constant<size_t, K>) {
    using P = std::tuple_element_t<K, Parameters>;
    if constexpr (kIsOut<P>) {
      Push(L, std::get<K>(stored));
      ++pushed;
    }
  };
  (one(std::integral_constant<size_t, I>{}), ...);
  return pushed;
}

/// Calls `M` with the values from stack index `first` on.
/// Calls the operation the ordinary way, through the virtual table where it is virtual.
struct Dispatch {
  template <auto M, class Self, class... A>
  static decltype(auto) Run(Self* self, A&&... arguments) {
    return (self->*M)(std::forward<A>(arguments)...);
  }
};

// Takes its steps in a fixed order: convert the arguments, find the object, call, push the result,
// push the written parameters. `first` applies to the arguments alone, and `Via` decides how a
// member operation is reached.
template <auto M, class Via = Dispatch, size_t... I>
int Invoke(lua_State* L, int first, std::index_sequence<I...>) {
  using T = Traits<decltype(M)>;
  using Parameters = typename T::Parameters;
  using R = typename T::Result;
  // The braces matter: they guarantee conversion from left to right, so the leftmost bad argument
  // is the one reported. All conversions finish before the call, so a failure here leaves the
  // operation unstarted.
  std::tuple<typename Argument<std::tuple_element_t<I, Parameters>>::Stored...> stored{
      Argument<std::tuple_element_t<I, Parameters>>::Read(L, first + static_cast<int>(I))...};
  const auto call = [&]() -> decltype(auto) {
    if constexpr (T::kStatic) {
      return M(Argument<std::tuple_element_t<I, Parameters>>::Pass(std::get<I>(stored))...);
    } else {
      auto* self = SelfOf<typename T::Class>(L);
      return Via::template Run<M>(
          self, Argument<std::tuple_element_t<I, Parameters>>::Pass(std::get<I>(stored))...);
    }
  };
  int results = 0;
  if constexpr (std::is_void_v<R>) {
    call();
  } else {
    // `decltype(auto)` keeps a reference result a reference, so `Push` receives the original
    // object and no copy is made on the way.
    decltype(auto) result = call();
    Push(L, std::forward<decltype(result)>(result));
    results = 1;
  }
  // Lua takes the returned number of values from the top of the stack, in the order pushed. A
  // `bool F(int, int& b, std::string& c)` pushes its result, then b, then c, and returns 1 + 2 =
  // 3.
  return results + PushOuts<Parameters>(L, stored, std::index_sequence<I...>{});
}

template <auto M>
int Call(lua_State* L) {
  return Guarded(L, [L] {
    using T = Traits<decltype(M)>;
    // A member operation has its object at index 1, so its arguments begin at 2; a static one has
    // no object and begins at 1.
    return Invoke<M>(L, T::kStatic ? 1 : 2,
                     std::make_index_sequence<std::tuple_size_v<typename T::Parameters>>());
  });
}

/// Calls a virtual operation as the class itself defines it, for `base`. `Via` is a generated
/// struct whose `Run` names the class in the call.
template <auto M, class Via>
int CallNonVirtual(lua_State* L) {
  return Guarded(L, [L] {
    using T = Traits<decltype(M)>;
    // The start index is fixed at 2 because a virtual operation has an object. Calling through a
    // member pointer would go to the most derived override, and an override that calls its base
    // this way would re-enter itself; `Via` avoids that by naming the class.
    return Invoke<M, Via>(L, 2,
                          std::make_index_sequence<std::tuple_size_v<typename T::Parameters>>());
  });
}

/// A property's setter under `__newindex`, where the key sits between the object (or, for a
/// static property, the type's table) and the value.
template <auto M>
int CallSetter(lua_State* L) {
  // The key goes first: object, key, value becomes object, value, which is what a member call
  // expects. For a static setter the table at 1 is dropped next, leaving the value at 1. Removing
  // index 1 first would move the key down, and the second removal would hit the wrong slot.
  lua_remove(L, 2);
  if constexpr (Traits<decltype(M)>::kStatic) lua_remove(L, 1);
  return Call<M>(L);
}

template <auto M, size_t... I>
bool AcceptsAll([[maybe_unused]] lua_State* L, int first, int count, std::index_sequence<I...>) {
  using Parameters = typename Traits<decltype(M)>::Parameters;
  constexpr int n = static_cast<int>(sizeof...(I));
  // Surplus values rule the overload out: three values never fit two parameters. Too few do not,
  // since the missing positions are still put to `Is`, which decides whether absence is acceptable
  // for that type.
  if (count > n) return false;
  return (Convert<Plain<std::tuple_element_t<I, Parameters>>>::Is(L, first + static_cast<int>(I)) &&
          ...);
}

template <auto M>
bool Accepts(lua_State* L, int first, int count) {
  using T = Traits<decltype(M)>;
  if constexpr (!T::kStatic) {
    // The object counts as one of the values, so it is tested first and then stepped over: with
    // `first` 1 and `count` 3, the parameters are matched from index 2 with a count of 2.
    if (!ObjectConvert<std::conditional_t<std::is_base_of_v<Object, typename T::Class>,
                                          typename T::Class, Box<typename T::Class>>>::Is(L, first,
                                                                                          false)) {
      return false;
    }
    ++first;
    --count;
  }
  return AcceptsAll<M>(L, first, count,
                       std::make_index_sequence<std::tuple_size_v<typename T::Parameters>>());
}

/// The hotfix side: converts the operation's own arguments for the script and its results back.
template <auto M, size_t... I>
void InvokeHotfix(Reflect::Hotfix& hotfix, void* const* arguments, void* result,
                  std::index_sequence<I...>) {
  using T = Traits<decltype(M)>;
  using Parameters = typename T::Parameters;
  using R = typename T::Result;
  // The cast is unchecked, so the hotfix handed in must be a `LuaHotfix`.
  DelegateBridge& bridge = *static_cast<LuaHotfix&>(hotfix).bridge;
  // Slot 0 of `arguments` belongs to the object, so parameter K is found at K + 1. The offset
  // applies to static operations too, whose slot 0 is not read.
  const auto ref = [&]<size_t K>(std::integral_constant<size_t, K>) -> auto& {
    return *static_cast<std::remove_reference_t<std::tuple_element_t<K, Parameters>>*>(
        arguments[K + 1]);
  };
  const auto run = [&](auto&&... values) {
    if constexpr (T::kStatic) {
      return CallScript<R>(bridge, std::forward<decltype(values)>(values)...);
    } else {
      using C = typename T::Class;
      // Slot 0 must hold a pointer that was a `C*` when it became `void*`. A base class pointer
      // stored there could be off by the offset of that base, and the cast would not notice.
      C* self = static_cast<C*>(arguments[0]);
      // The object becomes the script function's first argument, ahead of the operation's own.
      return CallScript<R>(bridge, Ref<C>(self), std::forward<decltype(values)>(values)...);
    }
  };
  (void)ref;
  if constexpr (std::is_void_v<R>) {
    // Forwarding by the declared type hands a by-value argument over as movable, which even a
    // routine allows, while an lvalue reference still refers to the caller's variable.
    run(std::forward<std::tuple_element_t<I, Parameters>>(
        ref(std::integral_constant<size_t, I>{}))...);
  } else {
    // `result` must point to a `std::optional<R>`. Emplacing into it spares the result type from
    // needing a default constructor; a void operation leaves `result` untouched.
    static_cast<std::optional<R>*>(result)->emplace(
        run(std::forward<std::tuple_element_t<I, Parameters>>(
            ref(std::integral_constant<size_t, I>{}))...));
  }
}

template <auto M>
void HotfixInvoke(Reflect::Hotfix& hotfix, void* const* arguments, void* result) {
  using T = Traits<decltype(M)>;
  InvokeHotfix<M>(hotfix, arguments, result,
                  std::make_index_sequence<std::tuple_size_v<typename T::Parameters>>());
}

/// A constructor's hotfix gets the new object.
template <class C>
void ConstructorHotfixInvoke(Reflect::Hotfix& hotfix, void* const* arguments, void*) {
  DelegateBridge& bridge = *static_cast<LuaHotfix&>(hotfix).bridge;
  // Unlike in `InvokeHotfix`, slot 0 holds an `Object*` here, hence the checked cast down to the
  // class. The constructor's own arguments are not passed on to the script.
  C* made = dynamic_cast<C*>(static_cast<Object*>(arguments[0]));
  CallScript<void>(bridge, Ref<C>(made));
}

template <class P>
constexpr bool kMakeable = std::is_default_constructible_v<Plain<P>> && !IsObject<Plain<P>>;

// Really calls the operation, with default values such as 0 and an empty string. If no hook steps
// in, the body runs with its side effects. An object of another class is skipped without a call.
template <auto M, size_t... I>
void Probe(Object* self, std::index_sequence<I...>) {
  using T = Traits<decltype(M)>;
  using Parameters = typename T::Parameters;
  std::tuple<Plain<std::tuple_element_t<I, Parameters>>...> values{};
  try {
    if constexpr (T::kStatic) {
      (void)self;
      M(static_cast<std::tuple_element_t<I, Parameters>&&>(std::get<I>(values))...);
    } else {
      auto* object = dynamic_cast<typename T::Class*>(self);
      if (object)
        (object->*M)(static_cast<std::tuple_element_t<I, Parameters>&&>(std::get<I>(values))...);
    }
  } catch (const std::exception&) {
    // The probe only asks whether the hook ran; a body that ran and failed says the same.
  }
}

template <class Tuple>
struct MakeableAll;
template <class... A>
struct MakeableAll<std::tuple<A...>> {
  static constexpr bool value = (kMakeable<A> && ...);
};

// Returns a plain function pointer, which the lambda can become because it captures nothing. Null
// means that some parameter cannot be made from nothing, so the operation cannot be probed.
template <auto M>
void (*ProbeOf())(Object*) {
  using T = Traits<decltype(M)>;
  if constexpr (MakeableAll<typename T::Parameters>::value) {
    return [](Object* self) {
      Probe<M>(self, std::make_index_sequence<std::tuple_size_v<typename T::Parameters>>());
    };
  } else {
    return nullptr;
  }
}

// A parameter that the operation writes cannot take a message's value.
template <class P>
constexpr bool kPlainMessageArgument =
    !(std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>) &&
    (std::is_arithmetic_v<Plain<P>> || std::is_same_v<Plain<P>, std::string> ||
     std::is_same_v<Plain<P>, Json>);

// Builds the call used when an operation is found by name and given at most one JSON value; its
// result is dropped. Null is returned for signatures that do not fit, such as two parameters.
// Instance operations also take text or raw JSON, static ones just a number or nothing.
template <auto M>
Reflect::DynamicCall DynamicCallOf() {
  using T = Traits<decltype(M)>;
  using Parameters = typename T::Parameters;
  if constexpr (T::kStatic) {
    // Classes found by name at run time call their static operations this way; `self` is unused.
    if constexpr (std::tuple_size_v<Parameters> == 0) {
      return [](Object*, const Json*) { M(); };
    } else if constexpr (std::tuple_size_v<Parameters> == 1 &&
                         std::is_arithmetic_v<Plain<std::tuple_element_t<0, Parameters>>>) {
      return [](Object*, const Json* argument) {
        using P = Plain<std::tuple_element_t<0, Parameters>>;
        // An absent or null value becomes zero, so a message without a payload still reaches an
        // operation that wants a number.
        M(argument && !argument->is_null() ? argument->get<P>() : P{});
      };
    } else {
      return nullptr;
    }
  } else if constexpr (std::tuple_size_v<Parameters> == 0) {
    return [](Object* self, const Json*) {
      // An object of another class makes the call do nothing; no error is raised.
      if (auto* object = dynamic_cast<typename T::Class*>(self)) (object->*M)();
    };
  } else if constexpr (std::tuple_size_v<Parameters> == 1 &&
                       kPlainMessageArgument<std::tuple_element_t<0, Parameters>>) {
    return [](Object* self, const Json* argument) {
      using P = Plain<std::tuple_element_t<0, Parameters>>;
      auto* object = dynamic_cast<typename T::Class*>(self);
      if (!object) return;
      if constexpr (std::is_same_v<P, Json>) {
        (object->*M)(argument ? *argument : Json());
      } else if constexpr (std::is_same_v<P, std::string>) {
        (object->*M)(!argument               ? std::string()
                     : argument->is_string() ? argument->get<std::string>()
                                             : TextForm(*argument));
      } else {
        (object->*M)(argument && !argument->is_null() ? argument->get<P>() : P{});
      }
    };
  } else {
    return nullptr;
  }
}

template <class Tuple>
struct ParameterTypesOf;
template <class... A>
struct ParameterTypesOf<std::tuple<A...>> {
  static constexpr const Reflect::ParameterType* value = Reflect::kParameterTypes<A...>;
};

// A parameter taken by value is copied from the caller's value, which stays as it was.
template <class P>
constexpr bool kExactArgument =
    std::is_reference_v<P> || (std::is_copy_constructible_v<P> && !std::is_abstract_v<P>);

// Reads the memory as exactly the declared type, with no check and no conversion: a pointer to an
// `int` given for a `float` parameter would be misread. The caller must compare the types
// beforehand.
template <class P>
P ExactArgument(void* argument) {
  if constexpr (std::is_reference_v<P>) {
    return static_cast<P>(*static_cast<Plain<P>*>(argument));
  } else {
    return *static_cast<const P*>(argument);
  }
}

template <auto M>
Reflect::ExactCall ExactCallOf() {
  using T = Traits<decltype(M)>;
  using R = typename T::Result;
  // The null tuple pointer exists just to let the compiler deduce the parameter types as a pack;
  // it is not dereferenced.
  return []<class... A>(std::tuple<A...>*) -> Reflect::ExactCall {
    if constexpr ((kExactArgument<A> && ...) &&
                  (std::is_void_v<R> || std::is_reference_v<R> || kCallable<M>)) {
      return [](Object* self, void* const* arguments) {
        [&]<size_t... I>(std::index_sequence<I...>) {
          (void)arguments;
          if constexpr (T::kStatic) {
            (void)self;
            // Parameter 0 is at `arguments[0]` here, since the object arrives separately, whereas
            // `InvokeHotfix` expects the object in that slot. The operation's result is discarded.
            M(ExactArgument<A>(arguments[I])...);
          } else if (auto* object = dynamic_cast<typename T::Class*>(self)) {
            (object->*M)(ExactArgument<A>(arguments[I])...);
          }
        }(std::index_sequence_for<A...>());
      };
    } else {
      return nullptr;
    }
  }(static_cast<typename T::Parameters*>(nullptr));
}

/// An entry that nothing can be done with yet.
inline Reflect::Method EmptyMethod(const char* name, int overload, int parameters, bool isStatic,
                                   bool isPublic) {
  return Reflect::Method{.name = name,
                         .overload = overload,
                         .parameters = parameters,
                         .isStatic = isStatic,
                         .isPublic = isPublic,
                         .call = nullptr,
                         .accepts = nullptr,
                         .dynamicCall = nullptr,
                         .slot = nullptr,
                         .hotfixInvoke = nullptr,
                         .probe = nullptr,
                         .baseCall = nullptr,
                         .hooked = false};
}

/// One operation's table entry. `hooked` says that the class carries the hotfix hook.
template <auto M>
Reflect::Method MethodOf(const char* name, int overload, bool isPublic, bool hooked) {
  using T = Traits<decltype(M)>;
  Reflect::Method method =
      EmptyMethod(name, overload, static_cast<int>(std::tuple_size_v<typename T::Parameters>),
                  T::kStatic, isPublic);
  method.hooked = hooked;
  // Parameter types and the exact call are filled in before the script test, so an operation that
  // scripts cannot call may still be usable from the host.
  method.parameterTypes = ParameterTypesOf<typename T::Parameters>::value;
  method.exactCall = ExactCallOf<M>();
  if constexpr (kCallable<M>) {
    method.call = &Call<M>;
    method.accepts = &Accepts<M>;
    method.dynamicCall = DynamicCallOf<M>();
    // `InvokeHotfix` returns its value through a `std::optional`, which cannot hold a reference,
    // so operations that return one get no slot even in a hooked class.
    if constexpr (!std::is_reference_v<typename T::Result>) {
      if (hooked) {
        method.slot = &Reflect::kSlot<M>;
        method.hotfixInvoke = &HotfixInvoke<M>;
        method.probe = ProbeOf<M>();
      }
    }
  }
  return method;
}

/// An entry whose `base` call skips the virtual table.
inline Reflect::Method WithBaseCall(Reflect::Method method, Reflect::ScriptFunction baseCall) {
  // An operation that scripts cannot call gets no base call either, which keeps the two pointers
  // consistent.
  if (method.call) method.baseCall = baseCall;
  return method;
}

/// The one slot of a member template, at the instance that serves all; scripts cannot call it.
template <auto M>
Reflect::Method SlotOf(const char* name, int overload, bool isPublic) {
  Reflect::Method method = MethodOf<M>(name, overload, isPublic, true);
  // `MethodOf` may have filled these in, so they are cleared afterwards; the slot, the hotfix
  // thunk and the probe stay, and the instance can still be hooked.
  method.call = nullptr;
  method.accepts = nullptr;
  method.dynamicCall = nullptr;
  method.exactCall = nullptr;
  return method;
}

template <class C, class... A>
int Construct(lua_State* L) {
  return Guarded(L, [L] {
    // Under `__call` the type's table comes first.
    if (Translator::Of(L).ToType(L, 1)) lua_remove(L, 1);
    const auto make = [L]<size_t... I>(std::index_sequence<I...>) {
      // Once the type's table is gone, the arguments begin at index 1. They are all converted
      // before `New` runs, so a bad argument creates no object.
      std::tuple<typename Argument<A>::Stored...> stored{
          Argument<A>::Read(L, 1 + static_cast<int>(I))...};
      Push(L, New<C>(Argument<A>::Pass(std::get<I>(stored))...));
    };
    make(std::index_sequence_for<A...>());
    return 1;
  });
}

template <class C, class... A>
bool ConstructorAccepts(lua_State* L, int first, int count) {
  // Steps over the type's table without touching the stack, because other overloads may still have
  // to be tested: a table and two values turn `first` 1 and `count` 3 into 2 and 2.
  if (Translator::Of(L).ToType(L, first)) {
    ++first;
    --count;
  }
  if (count > static_cast<int>(sizeof...(A))) return false;
  int index = first;
  // The fold over `&&` runs from left to right and stops at the first mismatch, so `index++` stays
  // in step with the parameters.
  return (Convert<Plain<A>>::Is(L, index++) && ...);
}

template <class C, class... A>
Reflect::Method ConstructorOf(int overload, bool isPublic, bool hooked) {
  Reflect::Method method =
      EmptyMethod(".ctor", overload, static_cast<int>(sizeof...(A)), true, isPublic);
  // Only objects are made from scripts: a record that is no object has no handle to live in.
  if constexpr (IsObject<C>) {
    if constexpr ((Convertible<A> && ...) && !std::is_abstract_v<C> &&
                  std::is_constructible_v<C, A...>) {
      method.call = &Construct<C, A...>;
      method.accepts = &ConstructorAccepts<C, A...>;
    }
    // This does not depend on the test above: the constructor of an abstract class can be hooked
    // although scripts cannot call it. The slot is keyed by the bare types, so `const
    // std::string&` and `std::string` lead to the same one.
    if (hooked) {
      method.slot = &Reflect::kConstructorSlot<C, Plain<A>...>;
      method.hotfixInvoke = &ConstructorHotfixInvoke<C>;
    }
  }
  return method;
}

// The address of an ordinary member is a `T C::*`, while that of a static member is a plain `T*`;
// the two specialisations tell them apart by that alone.
template <class F>
struct FieldTraits;
template <class T, class C>
struct FieldTraits<T C::*> {
  using Value = T;
  using Class = C;
  static constexpr bool kStatic = false;
};
template <class T>
struct FieldTraits<T*> {
  using Value = T;
  using Class = void;
  static constexpr bool kStatic = true;
};

template <class T>
inline constexpr bool kIsEvent = false;
template <class S>
inline constexpr bool kIsEvent<Event<S>> = true;

template <auto F>
auto& FieldAt(lua_State* L) {
  using T = FieldTraits<decltype(F)>;
  if constexpr (T::kStatic) {
    return *F;
  } else {
    return SelfOf<typename T::Class>(L)->*F;
  }
}

template <auto F>
constexpr bool kFieldUsable =
    Convertible<std::remove_cv_t<typename FieldTraits<decltype(F)>::Value>>;

template <auto F>
int GetField(lua_State* L) {
  return Guarded(L, [L] {
    using T = FieldTraits<decltype(F)>;
    using V = std::remove_cv_t<typename T::Value>;
    auto& field = FieldAt<F>(L);
    if constexpr (kIsEvent<V>) {
      Ref<Object> owner;
      // The view receives the address of an event inside the object, so it is given a `Ref` to
      // that object as well. A static event has no object, and its owner stays empty.
      if constexpr (!T::kStatic) owner = Ref<Object>(Translator::Of(L).ToHandle(L, 1)->object);
      using S = decltype([]<class Sig>(Event<Sig>*) -> Sig* { return nullptr; }(&field));
      Translator::Of(L).PushObject(
          L, New<TypedEventView<std::remove_pointer_t<S>>>(owner, &field).Get());
    } else {
      Push(L, field);
    }
    return 1;
  });
}

template <auto F>
int SetField(lua_State* L) {
  return Guarded(L, [L] {
    using V = typename FieldTraits<decltype(F)>::Value;
    auto& field = FieldAt<F>(L);
    // Under `__newindex` the stack is object, key, value, so the value is at 3; no slot is removed
    // here, unlike in `CallSetter`. A failed conversion throws before the assignment, leaving the
    // old value.
    field = Convert<std::remove_cv_t<V>>::Check(L, 3);
    return 0;
  });
}

/// How a member travels in JSON: as the library converts it, and glm vectors as lists of numbers.
template <class V>
struct JsonField {
  // True when reading and writing both compile for the type; one direction alone is not enough.
  static constexpr bool kConvertible = requires(Json json, V& value) {
    value = json.get<V>();
    Json(value);
  };
  static void Read(const Json& json, V& value) { value = json.get<V>(); }
  static Json Write(const V& value) { return Json(value); }
};

template <glm::length_t N, class T, glm::qualifier Q>
struct JsonField<glm::vec<N, T, Q>> {
  static constexpr bool kConvertible = true;
  static void Read(const Json& json, glm::vec<N, T, Q>& value) {
    // The length is checked before anything is written, so two numbers for a three-part vector
    // leave it unchanged. An element of the wrong kind is found later, when those before it have
    // already been replaced.
    if (!json.is_array() || json.size() != N) {
      throw FormatError(fmt::format("a vector of {} is a list of {} numbers", N, N));
    }
    for (glm::length_t i = 0; i < N; ++i) value[i] = json[i].get<T>();
  }
  static Json Write(const glm::vec<N, T, Q>& value) {
    Json list = Json::array();
    for (glm::length_t i = 0; i < N; ++i) list.push_back(value[i]);
    return list;
  }
};

/// A record class may convert its members to and from JSON itself, with the functions
/// `ReadJsonMember(record, member, value)` and `WriteJsonMember(record, member) -> Json` found by
/// argument-dependent lookup; other members convert as the JSON library does.
template <class C, class V>
constexpr bool kOwnJson = requires(C& record, V& member, const Json& value) {
  // Both functions are needed: with just one of them present, the member falls back to the
  // library's conversion in both directions.
  ReadJsonMember(record, member, value);
  { WriteJsonMember(std::as_const(record), std::as_const(member)) } -> std::same_as<Json>;
};

template <auto F>
void ReadJson(void* record, const Json& value) {
  using T = FieldTraits<decltype(F)>;
  // `record` must be the address of the class that the member pointer names, because a cast from
  // `void*` cannot adjust for a base class or check the type.
  auto& self = *static_cast<typename T::Class*>(record);
  if constexpr (kOwnJson<typename T::Class, typename T::Value>) {
    ReadJsonMember(self, self.*F, value);
  } else {
    JsonField<typename T::Value>::Read(value, self.*F);
  }
}

template <auto F>
Json WriteJson(const void* record) {
  using T = FieldTraits<decltype(F)>;
  const auto& self = *static_cast<const typename T::Class*>(record);
  if constexpr (kOwnJson<typename T::Class, typename T::Value>) {
    return WriteJsonMember(self, self.*F);
  } else {
    return JsonField<typename T::Value>::Write(self.*F);
  }
}

template <auto F>
constexpr bool kJsonReadable = [] {
  using T = FieldTraits<decltype(F)>;
  using V = typename T::Value;
  if constexpr (T::kStatic) {
    // A static member belongs to no record, so it is left out of JSON.
    return false;
  } else if constexpr (kOwnJson<typename T::Class, V>) {
    return true;
  } else {
    return JsonField<V>::kConvertible;
  }
}();

template <auto F>
Reflect::Field FieldOf(const char* name, bool isPublic, const char* jsonKey) {
  using T = FieldTraits<decltype(F)>;
  using V = typename T::Value;
  Reflect::Field field{.name = name,
                       .isStatic = T::kStatic,
                       .isPublic = isPublic,
                       .get = nullptr,
                       .set = nullptr,
                       .jsonKey = jsonKey,
                       .readJson = nullptr,
                       .writeJson = nullptr,
                       .assign = nullptr};
  // A routine can only be moved, so a script cannot read one out of a field.
  if constexpr (Convertible<std::remove_cv_t<V>> &&
                (std::is_copy_constructible_v<std::remove_cv_t<V>> || kIsEvent<V>)) {
    field.get = &GetField<F>;
    // Const members and events get a getter but no setter, so a script cannot replace an event as
    // a whole.
    if constexpr (!std::is_const_v<V> && !kIsEvent<V>) {
      field.set = &SetField<F>;
      if constexpr (!T::kStatic) {
        // Writes straight into a record from any stack index, with no object at index 1. It is not
        // wrapped in `Guarded`, so a bad value leaves as a C++ exception that the caller has to
        // handle.
        field.assign = [](lua_State* L, int index, void* record) {
          static_cast<typename T::Class*>(record)->*F =
              Convert<std::remove_cv_t<V>>::Check(L, index);
        };
      }
    }
  }
  if constexpr (kJsonReadable<F>) {
    // Records read their keyed members; templates set any public member by its own name.
    if (jsonKey || isPublic) {
      field.readJson = &ReadJson<F>;
      field.writeJson = &WriteJson<F>;
    }
  }
  return field;
}

/// `object.x` backed by get_x and set_x; either may be missing (`nullptr`).
template <auto Get, auto Set>
Reflect::Field PropertyOf(const char* name, bool isPublic) {
  Reflect::Field field{.name = name,
                       .isStatic = false,
                       .isPublic = isPublic,
                       .get = nullptr,
                       .set = nullptr,
                       .jsonKey = nullptr,
                       .readJson = nullptr,
                       .writeJson = nullptr,
                       .assign = nullptr};
  if constexpr (!std::is_same_v<decltype(Get), std::nullptr_t>) {
    field.isStatic = Traits<decltype(Get)>::kStatic;
    // The getter needs no stack shuffling as the setter does: it has no parameters to read, so a
    // key lying above the object is ignored.
    if constexpr (kCallable<Get>) field.get = &Call<Get>;
  }
  if constexpr (!std::is_same_v<decltype(Set), std::nullptr_t>) {
    field.isStatic = Traits<decltype(Set)>::kStatic;
    if constexpr (kCallable<Set>) field.set = &CallSetter<Set>;
  }
  return field;
}

template <class C>
Ref<Object> SampleOf() {
  // A class with `One()` supplies its existing instance, so that no second singleton is made.
  // Other classes get a fresh object where that is possible, and null otherwise.
  if constexpr (requires { C::One(); }) {
    return Ref<Object>(&*C::One());
  } else if constexpr (std::is_base_of_v<Object, C> && std::is_default_constructible_v<C> &&
                       !std::is_abstract_v<C>) {
    return New<C>();
  } else {
    return nullptr;
  }
}

template <class C>
Ref<Object> CreateOf() {
  if constexpr (IsObject<C> && std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
    return New<C>();
  } else {
    return nullptr;
  }
}

template <class C>
constexpr bool kCreatable =
    IsObject<C> && std::is_default_constructible_v<C> && !std::is_abstract_v<C>;

template <class C>
Object* Upcast(void* object) {
  if constexpr (std::is_base_of_v<Object, C>) {
    // `object` must have been a `C*`. Going through that type lets the compiler adjust the address
    // where the `Object` part does not start at offset 0.
    return static_cast<C*>(object);
  } else {
    return nullptr;
  }
}

template <class C>
Reflect::Type TypeOf(const char* name, std::type_index base, bool hotfixable) {
  // The member lists start empty, to be filled before registration. `sample` is set for any class
  // but may return null, while `create` is itself null when no object can be made.
  return Reflect::Type{.name = name,
                       .id = typeid(C),
                       .baseId = base,
                       .isObject = std::is_base_of_v<Object, C>,
                       .isEnum = false,
                       .isHotfixable = hotfixable,
                       .methods = {},
                       .constructors = {},
                       .fields = {},
                       .enumerators = {},
                       .sample = &SampleOf<C>,
                       .create = kCreatable<C> ? &CreateOf<C> : nullptr,
                       .upcast = &Upcast<C>,
                       .operationsWithoutSlot = {}};
}

template <class E>
Reflect::Type EnumOf(const char* name, std::vector<Reflect::Enumerator> enumerators) {
  return Reflect::Type{.name = name,
                       .id = typeid(E),
                       .baseId = typeid(void),
                       .isObject = false,
                       .isEnum = true,
                       .isHotfixable = false,
                       .methods = {},
                       .constructors = {},
                       .fields = {},
                       .enumerators = std::move(enumerators),
                       .sample = nullptr,
                       .create = nullptr,
                       .upcast = nullptr,
                       .operationsWithoutSlot = {}};
}

/// Registers a type; the box that carries a plain record or a routine finds its entry too.
template <class C>
void Register(Reflect::Type type) {
  // The entry is added before its alias, which refers to it by the record's type id. `type` has
  // been moved from after this line.
  Reflect::Add(std::move(type));
  if constexpr (kBoxed<C>) Reflect::AddAlias(typeid(Box<C>), typeid(C));
}

}  // namespace Embla::Binding
