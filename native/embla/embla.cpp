// The native half of the Lua binding: the interpreter's state, its error handler and protected
// table access. It carries Debian's Lua 5.4 built as C++, so a Lua error unwinds host frames.
#include <lua.hpp>

#include "base/native_host.h"
#include "embla/embla_entries.h"

extern "C" int luaopen_socket_core(lua_State* L);

namespace {

int Traceback(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) return 1;  // Tables and host failures travel untouched.
  luaL_traceback(L, L, lua_tostring(L, 1), 1);
  return 1;
}

int GetTable(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

int SetTable(lua_State* L) {
  lua_settable(L, 1);
  return 0;
}

}  // namespace

NATIVE_ENTRY int embla_get_lib_version() { return 105; }
NATIVE_ENTRY int embla_get_registry_index() { return LUA_REGISTRYINDEX; }

NATIVE_ENTRY int luaopen_embla(lua_State* L) {
  luaL_openlibs(L);
  lua_newtable(L);
  lua_setglobal(L, "embla");
  return 0;
}

NATIVE_ENTRY int luaopen_i64lib(lua_State*) { return 0; }

NATIVE_ENTRY int get_error_func_ref(lua_State* L) {
  lua_pushcfunction(L, &Traceback);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

NATIVE_ENTRY int load_error_func(lua_State* L, int reference) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
  return lua_gettop(L);
}

NATIVE_ENTRY int emblaL_loadbuffer(lua_State* L, const char* buffer, size_t size,
                                   const char* name) {
  return luaL_loadbuffer(L, buffer, size, name);
}

NATIVE_ENTRY int pcall_prepare(lua_State* L, int errorFuncReference, int functionReference) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, errorFuncReference);
  const int handler = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, functionReference);
  return handler;
}

NATIVE_ENTRY int embla_getglobal(lua_State* L, const char* name) {
  lua_getglobal(L, name);
  return 0;
}

NATIVE_ENTRY int embla_setglobal(lua_State* L, const char* name) {
  lua_setglobal(L, name);
  return 0;
}

NATIVE_ENTRY int embla_getloaders(lua_State* L) {
  lua_getglobal(L, "package");
  if (lua_type(L, -1) != LUA_TTABLE) return 0;
  lua_getfield(L, -1, "searchers");
  lua_remove(L, -2);
  return 0;
}

NATIVE_ENTRY int embla_objlen(lua_State* L, int index) {
  return static_cast<int>(lua_rawlen(L, index));
}

NATIVE_ENTRY int embla_rawgeti(lua_State* L, int index, long long n) {
  return lua_rawgeti(L, index, n);
}

NATIVE_ENTRY int embla_rawseti(lua_State* L, int index, long long n) {
  lua_rawseti(L, index, n);
  return 0;
}

NATIVE_ENTRY int embla_pgettable(lua_State* L, int index) {
  index = lua_absindex(L, index);
  lua_pushcfunction(L, &GetTable);
  lua_pushvalue(L, index);
  lua_rotate(L, -3, -1);  // function, table, key
  return lua_pcall(L, 2, 1, 0);
}

NATIVE_ENTRY int embla_psettable(lua_State* L, int index) {
  index = lua_absindex(L, index);
  // key, value on the stack: call SetTable(table, key, value).
  lua_pushcfunction(L, &SetTable);
  lua_pushvalue(L, index);
  lua_rotate(L, -4, 2);
  return lua_pcall(L, 3, 0, 0);
}

NATIVE_ENTRY int embla_open_socket(lua_State* L) { return luaopen_socket_core(L); }
