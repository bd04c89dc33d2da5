#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <tuple>
#include <type_traits>
#include <utility>

#include "reflect/object.h"

/// The hotfix hook. Every operation of a `HOTFIXABLE` class opens with `HOTFIX`, which looks at the
/// operation's own slot; when a script has put a function there, that function runs in place of
/// the body, with the same arguments, and its result is returned:
///
///     void FrameRateManager::SetCurrentFrameRateType(int frameRateType) {
///       HOTFIX(SetCurrentFrameRateType, frameRateType);
///       ...
///     }
///
/// With no function installed the hook costs one load and one branch. Static operations use
/// `HOTFIX_STATIC(Class, Operation, arguments...)`; objects made by `New` run their constructor
/// slots, base first.
namespace Reflect {

/// What a script puts into a slot. It was made for that one slot, so `invoke` knows the types
/// behind the addresses it gets: the object (null for a static operation), then each argument; and
/// where to construct the result, a `std::optional` of the result type (null for none).
class Hotfix : public Object {
 public:
  using Invoke = void (*)(Hotfix& hotfix, void* const* arguments, void* result);

  explicit Hotfix(Invoke invoke) : invoke_(invoke) {}

  void Call(void* const* arguments, void* result) { invoke_(*this, arguments, result); }

 private:
  Invoke invoke_;
};

/// One operation's slot. Installing may happen at any time, also while the hotfix runs.
class HotfixSlot {
 public:
  constexpr HotfixSlot() = default;
  HotfixSlot(const HotfixSlot&) = delete;
  HotfixSlot& operator=(const HotfixSlot&) = delete;

  /// The fast test that each hooked operation makes.
  bool IsSet() const noexcept { return hotfix_.load(std::memory_order_relaxed) != nullptr; }

  /// The installed hotfix, held for the length of a call; empty when it was just cleared.
  Ref<Hotfix> Get() const;

  /// Installs a hotfix, or clears the slot with an empty `Ref`.
  void Set(Ref<Hotfix> hotfix);

 private:
  std::atomic<Hotfix*> hotfix_ = nullptr;
};

/// The slot of one operation, found by its member pointer; for a constructor, by its class and
/// parameter types.
template <auto Operation>
inline constinit HotfixSlot kSlot;

template <class Class, class... Parameters>
struct Constructor {};

template <class Class, class... Parameters>
inline constinit HotfixSlot kConstructorSlot;

/// Picks, from the overloads of a name, the one with these parameter types.
template <class... Parameters>
struct Overload {
  template <class R, class C>
  static constexpr auto Of(R (C::*operation)(Parameters...)) {
    return operation;
  }
  template <class R, class C>
  static constexpr auto Of(R (C::*operation)(Parameters...) const) {
    return operation;
  }
  template <class R>
  static constexpr auto Of(R (*operation)(Parameters...)) {
    return operation;
  }
};

/// What an operation's member pointer tells: its result, class, parameters and kind.
template <class T>
struct OperationTraits;

template <class R, class C, class... A>
struct OperationTraits<R (C::*)(A...)> {
  using Result = R;
  using Class = C;
  using Parameters = std::tuple<A...>;
  static constexpr bool kStatic = false;
};
template <class R, class C, class... A>
struct OperationTraits<R (C::*)(A...) const> : OperationTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct OperationTraits<R (C::*)(A...) noexcept> : OperationTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct OperationTraits<R (C::*)(A...) const noexcept> : OperationTraits<R (C::*)(A...)> {};
template <class R, class... A>
struct OperationTraits<R (*)(A...)> {
  using Result = R;
  using Class = void;
  using Parameters = std::tuple<A...>;
  static constexpr bool kStatic = true;
};
template <class R, class... A>
struct OperationTraits<R (*)(A...) noexcept> : OperationTraits<R (*)(A...)> {};

template <class T>
void* Address(T& value) noexcept {
  return const_cast<void*>(static_cast<const void*>(std::addressof(value)));
}

/// What a hotfix gave back: nothing when the slot was cleared before the call.
template <class R>
struct Outcome {
  std::optional<R> result;
  explicit operator bool() const { return result.has_value(); }
  R Take() { return std::move(*result); }
};

template <>
struct Outcome<void> {
  bool ran = false;
  explicit operator bool() const { return ran; }
  void Take() {}
};

/// Runs the installed hotfix of `Operation`.
template <auto Operation, class... A>
auto RunHotfix(const void* self, A&... arguments) {
  using Result = typename OperationTraits<decltype(Operation)>::Result;
  static_assert(!std::is_reference_v<Result>, "a hooked operation returns a value");
  const Ref<Hotfix> hotfix = kSlot<Operation>.Get();
  void* const addresses[] = {const_cast<void*>(self), Address(arguments)...};
  Outcome<Result> outcome;
  if constexpr (std::is_void_v<Result>) {
    if (hotfix) hotfix->Call(addresses, nullptr);
    outcome.ran = static_cast<bool>(hotfix);
  } else {
    if (hotfix) hotfix->Call(addresses, &outcome.result);
  }
  return outcome;
}

/// Runs the constructor slots of `object`'s class and its hooked bases, base first.
void RunConstructorHotfixes(Object& object, const std::type_info& made, HotfixSlot& own);

}  // namespace Reflect

#define FARM_HOTFIX_TYPES_0()
#define FARM_HOTFIX_TYPES_1(a) decltype(a)
#define FARM_HOTFIX_TYPES_2(a, ...) decltype(a), FARM_HOTFIX_TYPES_1(__VA_ARGS__)
#define FARM_HOTFIX_TYPES_3(a, ...) decltype(a), FARM_HOTFIX_TYPES_2(__VA_ARGS__)
#define FARM_HOTFIX_TYPES_4(a, ...) decltype(a), FARM_HOTFIX_TYPES_3(__VA_ARGS__)
#define FARM_HOTFIX_TYPES_5(a, ...) decltype(a), FARM_HOTFIX_TYPES_4(__VA_ARGS__)
#define FARM_HOTFIX_TYPES_6(a, ...) decltype(a), FARM_HOTFIX_TYPES_5(__VA_ARGS__)
#define FARM_HOTFIX_TYPES_7(a, ...) decltype(a), FARM_HOTFIX_TYPES_6(__VA_ARGS__)
#define FARM_HOTFIX_TYPES_8(a, ...) decltype(a), FARM_HOTFIX_TYPES_7(__VA_ARGS__)
#define FARM_HOTFIX_TYPES_9(a, ...) decltype(a), FARM_HOTFIX_TYPES_8(__VA_ARGS__)
#define FARM_HOTFIX_TYPES_10(a, ...) decltype(a), FARM_HOTFIX_TYPES_9(__VA_ARGS__)
#define FARM_HOTFIX_TYPES_11(a, ...) decltype(a), FARM_HOTFIX_TYPES_10(__VA_ARGS__)
#define FARM_HOTFIX_TYPES_12(a, ...) decltype(a), FARM_HOTFIX_TYPES_11(__VA_ARGS__)
#define FARM_HOTFIX_COUNT(...) \
  FARM_HOTFIX_COUNT_(__VA_OPT__(, ) __VA_ARGS__, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define FARM_HOTFIX_COUNT_(z, a, b, c, d, e, f, g, h, i, j, k, l, n, ...) n
#define FARM_HOTFIX_JOIN(a, b) FARM_HOTFIX_JOIN_(a, b)
#define FARM_HOTFIX_JOIN_(a, b) a##b
#define FARM_HOTFIX_TYPES(...) \
  FARM_HOTFIX_JOIN(FARM_HOTFIX_TYPES_, FARM_HOTFIX_COUNT(__VA_ARGS__))(__VA_ARGS__)

#define FARM_HOTFIX_BODY(operation, self, ...)                                              \
  if (::Reflect::kSlot<operation>.IsSet()) [[unlikely]] {                                   \
    if (auto farmHotfix = ::Reflect::RunHotfix<operation>(self __VA_OPT__(, ) __VA_ARGS__)) \
      return farmHotfix.Take();                                                             \
  }

/// Opens an instance operation; the arguments are the operation's parameters, in order.
#define HOTFIX(name, ...)                                                                \
  FARM_HOTFIX_BODY((::Reflect::Overload<FARM_HOTFIX_TYPES(__VA_ARGS__)>::Of(             \
                       &std::remove_cv_t<std::remove_pointer_t<decltype(this)>>::name)), \
                   this __VA_OPT__(, ) __VA_ARGS__)

/// Opens a static operation of `Class`.
#define HOTFIX_STATIC(Class, name, ...)                                                     \
  FARM_HOTFIX_BODY((::Reflect::Overload<FARM_HOTFIX_TYPES(__VA_ARGS__)>::Of(&Class::name)), \
                   nullptr __VA_OPT__(, ) __VA_ARGS__)

/// Opens a member template with the slot of the instance that `GENERIC_HOOK` names.
#define HOTFIX_GENERIC(Class, instance, ...) \
  FARM_HOTFIX_BODY((&Class::instance), this __VA_OPT__(, ) __VA_ARGS__)

/// Makes an object and runs its constructor slots.
template <class T, class... A>
Ref<T> New(A&&... arguments) {
  Ref<T> made(new T(std::forward<A>(arguments)...));
  Reflect::RunConstructorHotfixes(*made.Get(), typeid(T),
                                  Reflect::kConstructorSlot<T, std::decay_t<A>...>);
  return made;
}
