#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

#include "core/lua/lua_env.h"
#include "reflect/registry.h"

/// Walks the hooked types whose names start with `prefix` and gives every operation that a script
/// cannot replace: one that the class declares but that has no slot (kept from scripts, or of a
/// type that scripts cannot call), and one whose body runs although a script function sits in
/// its slot, because it does not open with its `HOTFIX` line. Each slot is tried by calling the
/// operation with default arguments.
inline std::vector<std::string> OperationsWithoutHook(Embla::LuaEnv& env,
                                                      const std::string& prefix) {
  std::vector<std::string> missing;
  for (const Reflect::Type* type : Reflect::AllTypes()) {
    if (!type->isHotfixable || !std::string_view(type->name).starts_with(prefix)) continue;
    for (const char* name : type->operationsWithoutSlot) {
      missing.push_back(fmt::format("{}.{}: no slot", type->name, name));
    }
    for (const Reflect::Method& method : type->methods) {
      if (method.hooked && !method.slot) {
        missing.push_back(fmt::format("{}.{}: no slot", type->name, method.name));
      }
    }
    Ref<Object> sample;
    try {
      if (type->sample) sample = type->sample();
    } catch (const std::exception& failure) {
      missing.push_back(std::string(type->name) + ": no instance to try (" + failure.what() + ")");
      continue;
    }
    for (const Reflect::Method& method : type->methods) {
      if (!method.slot || !method.probe || (!method.isStatic && !sample.Get())) continue;
      const std::string slot = fmt::format("__Hotfix{}_{}", method.overload, method.name);
      env.DoString(fmt::format("hit = false embla.access(CS.{}, '{}', function() hit = true end)",
                               type->name, slot));
      method.probe(method.isStatic ? nullptr : sample.Get());
      env.DoString(fmt::format("embla.access(CS.{}, '{}', nil)", type->name, slot));
      if (!env.Global()->Get<bool>("hit")) missing.push_back(std::string(type->name) + "." + slot);
    }
  }
  return missing;
}
