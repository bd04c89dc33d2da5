#pragma once

#include "base/callback.h"
#include "reflect/annotations.h"

/// The Lua core's entry points, read from the Lua global "Core" once the core script has run:
/// `Start` hands the game over to Lua and `OnDestroy` tells it the main scene ends. A missing
/// function leaves its callback empty.
struct LuaCore {
  SCRIPT_RECORD;
  Action Start;
  Action OnDestroy;
};
