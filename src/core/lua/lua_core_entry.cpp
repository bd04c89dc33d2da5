#include "core/lua/lua_core_entry.h"

#include "core/lua/embla_manager.h"
#include "core/lua/lua_table.h"

namespace LuaCoreEntry {

void RunProjectHotfix(LuaProjectHotfix& held) {
  const Ref<EmblaManager> host = EmblaManager::One();
  host->DoString("require('core/hotfix/ProjectHotfix')");
  held = host->Global()->Get<LuaProjectHotfix>("ProjectHotfix");
  held.HotFix();
}

void StartLuaCore(LuaCore& held) {
  const Ref<EmblaManager> host = EmblaManager::One();
  host->DoString("require('core/core')");
  held = host->Global()->Get<LuaCore>("Core");
  held.Start();
}

void StopLuaCore(LuaCore& core, LuaProjectHotfix& hotfix) {
  // Forgotten first: the Lua core may end the scene again from inside its own OnDestroy.
  const Action onDestroy = std::move(core.OnDestroy);
  core = LuaCore{};
  hotfix = LuaProjectHotfix{};
  if (onDestroy) onDestroy();
}

}  // namespace LuaCoreEntry
