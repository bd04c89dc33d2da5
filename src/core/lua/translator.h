#pragma once

#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/lua/lua_api.h"
#include "reflect/registry.h"

/// How host objects live in a Lua state: each is one full userdata, a `Handle`, that holds a
/// reference to it for as long as Lua keeps the handle. The same object always reaches Lua as the
/// same handle while Lua holds it. Main thread only, under the environment lock.
namespace Embla {

class LuaEnv;
class DelegateBridge;

struct HOST_ONLY Handle {
  /// Tells our handles from other userdata of the same size: a secret of the translator's.
  std::uintptr_t key;
  /// Null once the tick found the object destroyed, or once Lua let go of it.
  Object* object;
  const Reflect::Type* type;
  /// This handle's entry in the translator's table of held objects.
  std::int32_t entry;
};

/// Thrown by conversions for the argument at `index`; the thunk adds the operation's name.
class HOST_ONLY BadArgument : public ArgumentError {
 public:
  BadArgument(int index, const std::string& problem) : ArgumentError(problem), index_(index) {}
  int Index() const { return index_; }

 private:
  int index_;
};

/// The operations of one name, which a script calls as one function; the upvalue of its closure.
struct HOST_ONLY OverloadSet {
  std::string name;
  std::vector<const Reflect::Method*> overloads;
};

class HOST_ONLY Translator {
 public:
  Translator(lua_State* state, LuaEnv* env);
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;
  ~Translator();

  static Translator& Of(lua_State* state) {
    return **static_cast<Translator**>(lua_getextraspace(state));
  }

  LuaEnv* Env() const { return env_; }
  lua_State* MainState() const { return state_; }

  /// Pushes the handle of an object, or nil. `type` is its dynamic type when the caller knows it.
  void PushObject(lua_State* L, Object* object);

  /// Pushes a handle that shows `object` as `type`, for `cast`; not cached.
  void PushObjectAs(lua_State* L, Object* object, const Reflect::Type& type);

  /// The handle at `index`, or null when the value there is no handle of ours. A light userdata
  /// has no length, so only a full userdata of our size is looked into.
  Handle* ToHandle(lua_State* L, int index) const {
    auto* handle = static_cast<Handle*>(lua_touserdata(L, index));
    if (!handle || lua_rawlen(L, index) != sizeof(Handle)) return nullptr;
    return handle->key == handleKey_ ? handle : nullptr;
  }

  /// The type that a type entry of "CS" (a table made by `PushTypeTable`) stands for, or null.
  const Reflect::Type* ToType(lua_State* L, int index) const;

  /// Pushes the table through which scripts reach a type's static members and constructors.
  void PushTypeTable(lua_State* L, const Reflect::Type& type);

  /// Pushes a function that calls `type`'s own definition of an operation (or its nearest base's),
  /// past the virtual table; false when no level has an operation of that name.
  bool PushBaseOperation(lua_State* L, const Reflect::Type& type, const std::string& name);

  /// Pushes the metatable of a type's handles, making it on first use.
  void PushMetatable(lua_State* L, const Reflect::Type& type);

  /// Releases the objects of handles whose objects were destroyed: up to `limit` entries a call,
  /// going round the table from where the last call stopped.
  void CheckHeldObjects(int limit);

  /// The number of objects that Lua holds now.
  size_t HeldObjects() const { return held_; }

  /// Pushes a host failure as an error value that a protected call on the host side rethrows.
  void PushFailure(lua_State* L, std::exception_ptr failure);

  /// The failure behind an error value, or null.
  std::exception_ptr ToFailure(lua_State* L, int index) const;

  /// The bridge of the Lua function at `index`: the same one for as long as it lives.
  Ref<DelegateBridge> BridgeOf(lua_State* L, int index);
  /// Called by a bridge that goes; any thread.
  void ForgetBridge(int reference);
  /// Releases a registry reference, and the function-to-reference record when it held a function.
  void Unreference(int reference);

  /// Lua's view of a type with private members opened; set by `embla.private_accessible`.
  void OpenPrivateMembers(const Reflect::Type& type);

  /// Makes the table at `index` the metatable of the type's handles from now on.
  void ReplaceMetatable(lua_State* L, const Reflect::Type& type, int index);

 private:
  struct Entry {
    Ref<Object> object;
    Handle* handle;
    std::int32_t nextFree;
  };

  struct TypeTables {
    int metatable = LUA_NOREF;
    int typeTable = LUA_NOREF;
    const void* metatablePointer = nullptr;
    bool privateOpen = false;
  };

  static int CollectHandle(lua_State* L);
  void Forget(Handle* handle);
  std::int32_t NewEntry(Object* object, Handle* handle);
  TypeTables& TablesOf(const Reflect::Type& type);
  void BuildMetatable(lua_State* L, const Reflect::Type& type, TypeTables& tables);
  void BuildTypeTable(lua_State* L, const Reflect::Type& type, TypeTables& tables);

  lua_State* state_;
  LuaEnv* env_;
  std::vector<Entry> entries_;
  std::int32_t firstFree_ = -1;
  size_t held_ = 0;
  size_t nextCheck_ = 0;
  mutable const void* lastMetatable_ = nullptr;
  std::uintptr_t handleKey_;
  std::unordered_map<const Reflect::Type*, TypeTables> tables_;
  std::unordered_map<const void*, const Reflect::Type*> typeOfMetatable_;
  std::unordered_map<const void*, const Reflect::Type*> typeOfTypeTable_;
  int cacheRef_ = LUA_NOREF;
  int functionRefs_ = LUA_NOREF;
  int failureMetatable_ = LUA_NOREF;
  const void* failureMetatablePointer_ = nullptr;
  std::mutex bridgesLock_;
  std::unordered_map<int, DelegateBridge*> bridges_;
};

}  // namespace Embla
