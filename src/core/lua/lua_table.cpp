/*
 * Moves values between Lua and the host: fields of a table held by a registry reference, whole
 * tables, and the loosely typed `LuaValue`. `PushField` and `StoreField` do the stack work for the
 * `Get` and `Set` templates, which take the lock first. The `Convert` specialisations turn a stack
 * slot into a host value and back, with functions passing through their bridge.
 */
#include "core/lua/lua_table.h"

#include "core/lua/delegate_bridge.h"
#include "core/lua/lua_env.h"

#include "base/native_library.h"
#include "embla/embla_entries.h"

namespace Embla {

LuaTable::LuaTable(LuaEnv& env, int reference) : env_(RefTo(&env)), reference_(reference) {}

// `env_` is still held while this body runs, so the environment outlives the release of its table.
LuaTable::~LuaTable() { env_->Release(reference_); }

std::unique_lock<ReentrantLock> LuaTable::Lock() const { return std::unique_lock(env_->luaLock()); }

lua_State* LuaTable::State() const { return env_->State(); }

void LuaTable::PushField(const std::string& key) {
  lua_State* L = env_->State();
  const int height = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, reference_);
  lua_pushlstring(L, key.data(), key.size());
  if (NATIVE_CALL("embla", embla_pgettable)(L, -2) != 0) LuaEnv::RaiseError(L, height);
  lua_remove(L, -2);
}

// Consumes the value on top, hence `height` is one below the current top. With the value at 5, the
// table goes to 6, the key to 7 and a copy of the value to 8, so -3 names the table.
void LuaTable::StoreField(const std::string& key) {
  lua_State* L = env_->State();
  const int height = lua_gettop(L) - 1;
  lua_rawgeti(L, LUA_REGISTRYINDEX, reference_);
  lua_pushlstring(L, key.data(), key.size());
  lua_pushvalue(L, -3);
  if (NATIVE_CALL("embla", embla_psettable)(L, -3) != 0) LuaEnv::RaiseError(L, height);
  lua_settop(L, height);
}

void ThrowNilAssigned(const std::type_info& type) {
  throw InvalidCastError("can not assign nil to " + Reflect::ReadableName(type));
}

void Convert<Ref<LuaTable>>::Push(lua_State* L, const Ref<LuaTable>& value) {
  if (!value) {
    lua_pushnil(L);
  } else {
    lua_rawgeti(L, LUA_REGISTRYINDEX, value->Reference());
  }
}

Ref<LuaTable> Convert<Ref<LuaTable>>::Check(lua_State* L, int index) {
  if (lua_isnoneornil(L, index)) return nullptr;
  if (lua_type(L, index) != LUA_TTABLE) ThrowExpected(L, index, "table");
  // `luaL_ref` pops what it stores, so a copy is pushed and the caller's slot stays. Two checks of
  // one table give two `LuaTable` objects, each with its own reference.
  lua_pushvalue(L, index);
  return New<LuaTable>(*Translator::Of(L).Env(), luaL_ref(L, LUA_REGISTRYINDEX));
}

void Convert<LuaValue>::Push(lua_State* L, const LuaValue& value) {
  std::visit(
      [L](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          lua_pushnil(L);
        } else if constexpr (std::is_same_v<T, Ref<Object>>) {
          // A function that came out as its bridge goes back as the function.
          if (auto* bridge = dynamic_cast<DelegateBridge*>(held.Get())) {
            PushBridgeFunction(L, *bridge);
          } else {
            Embla::Push(L, held);
          }
        } else {
          Embla::Push(L, held);
        }
      },
      value);
}

LuaValue Convert<LuaValue>::Check(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
      return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER:
      // The subtype decides, not the value: 3 comes out as an integer and 3.0 as a double.
      if (lua_isinteger(L, index)) return static_cast<std::int64_t>(lua_tointeger(L, index));
      return lua_tonumber(L, index);
    case LUA_TSTRING:
      return Convert<std::string>::Check(L, index);
    case LUA_TTABLE:
      return Convert<Ref<LuaTable>>::Check(L, index);
    case LUA_TFUNCTION:
      return Ref<Object>(BridgeOf(L, index));
    case LUA_TUSERDATA:
      if (const Handle* handle = Translator::Of(L).ToHandle(L, index)) {
        return Ref<Object>(handle->object);
      }
      return std::monostate();
    default:
      return std::monostate();
  }
}

}  // namespace Embla
