#include "core/lua/binding.h"

namespace Embla::Binding {

void PushArgumentFailure(lua_State* L, const BadArgument& failure) {
  std::string operation = "?";
  if (lua_type(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
    operation = static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)))->name;
  } else if (lua_type(L, lua_upvalueindex(2)) == LUA_TSTRING && lua_type(L, 2) == LUA_TSTRING) {
    // A member's getter or setter: the type's name is the lookup's second upvalue.
    operation = std::string(lua_tostring(L, lua_upvalueindex(2))) + "." + lua_tostring(L, 2);
  }
  luaL_where(L, 1);
  lua_pushfstring(L, "bad argument #%d to '%s' (%s)", failure.Index(), operation.c_str(),
                  failure.what());
  lua_concat(L, 2);
}

}  // namespace Embla::Binding
