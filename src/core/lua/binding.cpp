#include "core/lua/binding.h"

namespace Embla::Binding {

void PushArgumentFailure(lua_State* L, const BadArgument& failure) {
  const char* operation = "?";
  if (lua_type(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
    operation =
        static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)))->name.c_str();
  }
  luaL_where(L, 1);
  lua_pushfstring(L, "bad argument #%d to '%s' (%s)", failure.Index(), operation, failure.what());
  lua_concat(L, 2);
}

}  // namespace Embla::Binding
