#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

#include "core/lua/lua_env.h"
#include "reflect/registry.h"

/// Installs a script function in every hotfix slot of the hooked types whose names start with
/// `prefix`, calls each operation with default arguments and gives the operations whose body
/// ran instead: those that do not open with their `HOTFIX` line.
inline std::vector<std::string> OperationsWithoutHook(Embla::LuaEnv& env,
                                                      const std::string& prefix) {
  std::vector<std::string> missing;
  for (const Reflect::Type* type : Reflect::AllTypes()) {
    if (!type->isHotfixable || !std::string_view(type->name).starts_with(prefix)) continue;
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
