#pragma once

#include <optional>
#include <utility>

#include "reflect/hotfix.h"

// The hook's body as reflect/hotfix.h gives it picks the way to return with `if constexpr`, which
// discards nothing outside a template, so an ordinary operation does not compile with it. Until
// the hook itself returns through an overload, these sources use this body, with the same slots.
namespace Reflect {

inline void TakeHotfixResult(bool) {}

template <class T>
T TakeHotfixResult(std::optional<T>&& result) {
  return std::move(*result);
}

}  // namespace Reflect

#undef FARM_HOTFIX_BODY
#define FARM_HOTFIX_BODY(operation, self, ...)                                  \
  if (::Reflect::kSlot<operation>.IsSet()) [[unlikely]] {                       \
    if (auto farmHotfixResult =                                                 \
            ::Reflect::RunHotfix<operation>(self __VA_OPT__(, ) __VA_ARGS__)) { \
      return ::Reflect::TakeHotfixResult(std::move(farmHotfixResult));          \
    }                                                                           \
  }
