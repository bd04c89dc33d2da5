#pragma once

#include "base/callback.h"
#include "reflect/annotations.h"

/// The project hotfix's entry point, read from the Lua global "ProjectHotfix": `HotFix` installs
/// the shipped hotfixes before the Lua core starts. A missing function leaves it empty.
struct LuaProjectHotfix {
  SCRIPT_RECORD;
  Action HotFix;
};
