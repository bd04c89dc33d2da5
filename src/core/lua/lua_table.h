#pragma once

#include <string>

#include <cstdint>
#include <mutex>
#include <variant>

#include "core/lua/convert.h"
#include "core/lua/reentrant_lock.h"

namespace Embla {

class LuaEnv;
class LuaTable;

/// A value that a chunk gave back.
using LuaValue = std::variant<std::monostate, bool, std::int64_t, double, std::string, Ref<Object>,
                              Ref<LuaTable>>;

/// A Lua table held by the host through a registry reference, released when the last `Ref` goes.
class LuaTable : public Object {
 public:
  HOST_ONLY LuaTable(LuaEnv& env, int reference);
  ~LuaTable() override;

  /// table[key] converted to T. A nil gives the empty value of a reference type and the error
  /// "can not assign nil to <type>" for anything else.
  template <class T>
  HOST_ONLY T Get(const std::string& key);

  template <class T>
  HOST_ONLY void Set(const std::string& key, const T& value);

  HOST_ONLY int Reference() const { return reference_; }
  HOST_ONLY LuaEnv& Env() const { return *env_; }

 private:
  HOST_ONLY std::unique_lock<ReentrantLock> Lock() const;
  HOST_ONLY lua_State* State() const;
  HOST_ONLY void PushField(const std::string& key);
  HOST_ONLY void StoreField(const std::string& key);

  Ref<LuaEnv> env_;
  int reference_;
};

template <>
struct Convert<Ref<LuaTable>> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, const Ref<LuaTable>& value);
  static Ref<LuaTable> Check(lua_State* L, int index);
  static bool Is(lua_State* L, int index) { return lua_type(L, index) <= LUA_TTABLE; }
};

template <>
struct Convert<LuaValue> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, const LuaValue& value);
  static LuaValue Check(lua_State* L, int index);
  static bool Is(lua_State*, int) { return true; }
};

[[noreturn]] void ThrowNilAssigned(const std::type_info& type);

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
T LuaTable::Get(const std::string& key) {
  const auto lock = Lock();
  lua_State* L = State();
  const int height = lua_gettop(L);
  PushField(key);
  if (lua_isnil(L, -1)) {
    lua_settop(L, height);
    if constexpr (kIsRef<T> || kIsCallback<T> || kIsOptional<T> || std::is_same_v<T, LuaValue>) {
      return T();
    } else {
      ThrowNilAssigned(typeid(T));
    }
  }
  try {
    T value = Convert<T>::Check(L, -1);
    lua_settop(L, height);
    return value;
  } catch (...) {
    lua_settop(L, height);
    throw;
  }
}

template <class T>
void LuaTable::Set(const std::string& key, const T& value) {
  const auto lock = Lock();
  lua_State* L = State();
  const int height = lua_gettop(L);
  try {
    Push(L, value);
    StoreField(key);
  } catch (...) {
    lua_settop(L, height);
    throw;
  }
  lua_settop(L, height);
}

}  // namespace Embla
