#pragma once

#include "reflect/hotfix.h"
#include "reflect/registry.h"
#include "support/fresh_start.h"

/// A hotfix stays in its slot after the Lua environment that installed it goes, and every call of
/// that operation would then fail in the disposed environment: each test starts with no hotfix.
namespace NoHotfixes {

inline const bool kClearedEachTest = FreshStart::Add([] {
  for (const Reflect::Type* type : Reflect::AllTypes()) {
    for (const auto* methods : {&type->methods, &type->constructors}) {
      for (const Reflect::Method& method : *methods) {
        if (method.slot) method.slot->Set(nullptr);
      }
    }
  }
});

}  // namespace NoHotfixes
