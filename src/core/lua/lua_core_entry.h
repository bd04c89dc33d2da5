#pragma once

#include "core/lua_core/lua_core.h"
#include "core/lua_core/lua_project_hotfix.h"

/// How the core component enters and leaves the Lua game, once the "lua" bundle is loaded: the
/// scripts are required through the host, their global tables read as records into the fields
/// the component keeps, and their functions called. A Lua error, a script that no searcher finds
/// or a missing global ("can not assign nil to ...") is thrown to the caller; a record is kept
/// before its function is called, so a failing `Start` still leaves `OnDestroy` held. Main
/// thread.
namespace LuaCoreEntry {

/// Runs "require('core/hotfix/ProjectHotfix')", reads "ProjectHotfix" into `held`, calls `HotFix`.
void RunProjectHotfix(LuaProjectHotfix& held);
/// Runs "require('core/core')", reads "Core" into `held`, calls `Start`.
void StartLuaCore(LuaCore& held);
/// Calls the held `OnDestroy`, when there is one, and forgets all three callbacks.
void StopLuaCore(LuaCore& core, LuaProjectHotfix& hotfix);

}  // namespace LuaCoreEntry
