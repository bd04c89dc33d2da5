#pragma once

// The entries of the native Lua binding library. Plain C types only: the client binds them by name.
#include <cstddef>

struct lua_State;

extern "C" {

/// The interface version; the client requires 105.
int embla_get_lib_version();
int embla_get_registry_index();
/// Opens the standard libraries and the binding's native functions in the global "embla" table.
int luaopen_embla(lua_State* L);
/// 64-bit integers are native to this interpreter; kept for the contract, it only returns 0.
int luaopen_i64lib(lua_State* L);
/// A registry reference to the error handler, which adds a traceback to text messages.
int get_error_func_ref(lua_State* L);
/// Pushes the handler of that reference and gives its stack index.
int load_error_func(lua_State* L, int reference);
int emblaL_loadbuffer(lua_State* L, const char* buffer, size_t size, const char* name);
/// Pushes the error handler and the function of a registry reference; gives the handler's index.
int pcall_prepare(lua_State* L, int errorFuncReference, int functionReference);
int embla_getglobal(lua_State* L, const char* name);
int embla_setglobal(lua_State* L, const char* name);
/// Pushes the interpreter's searcher list, or nil.
int embla_getloaders(lua_State* L);
int embla_objlen(lua_State* L, int index);
int embla_rawgeti(lua_State* L, int index, long long n);
int embla_rawseti(lua_State* L, int index, long long n);
/// Protected table read and write: 0, or non-zero with the message pushed.
int embla_pgettable(lua_State* L, int index);
int embla_psettable(lua_State* L, int index);
/// The socket library's core module.
int embla_open_socket(lua_State* L);
}
