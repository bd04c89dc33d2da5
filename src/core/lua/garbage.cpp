/*
 * Forces a full Lua collection under the lock, then ticks, which takes the lock itself.
 */
#include "core/lua/garbage.h"

#include <mutex>

#include "core/lua/lua_env.h"

namespace Embla {

void CollectAllGarbage() {
  LuaEnv* env = CurrentEnv();
  if (!env) return;
  {
    const std::lock_guard lock(env->luaLock());
    lua_gc(env->State(), LUA_GCCOLLECT, 0);
  }
  env->Tick();
}

}  // namespace Embla
