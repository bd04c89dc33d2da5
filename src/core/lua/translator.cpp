/*
 * Shows reflected host types to Lua as userdata handles and per-type tables, and carries functions
 * and failures between the two sides. `PushObject` gives an object a handle, and the matching slot
 * of `entries_` holds the object until the handle is finalised or `CheckHeldObjects` finds the
 * object destroyed. Metatables and type tables are built at first use from what `Collect` gathers:
 * a name leads to a closure over an overload set or to a field pointer. `bridges_` has a lock of
 * its own; the stack work and the other maps take none here and rely on the caller holding the
 * environment's lock.
 */
#include "core/lua/translator.h"

#include <fmt/core.h>

#include <deque>
#include <new>
#include <random>
#include <set>
#include <string_view>

#include "base/error.h"
#include "core/lua/binding.h"
#include "core/lua/delegate_bridge.h"

namespace Embla {
namespace {

// Closures keep the address of their set as a light userdata, which Lua does not manage. A deque
// leaves its elements in place when it grows at the end, and this one is not destroyed at exit, so
// those addresses stay valid.
std::deque<OverloadSet>& OverloadSets() {
  static auto& sets = *new std::deque<OverloadSet>;
  return sets;
}

// The first overload that accepts the arguments wins, so the order within the set matters when
// several would fit.
int CallOverloads(lua_State* L) {
  const auto* set = static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
  const int count = lua_gettop(L);
  for (const Reflect::Method* method : set->overloads) {
    if (method->accepts(L, 1, count)) return method->call(L);
  }
  // None fits: the one that takes as many arguments says what is wrong with them.
  for (const Reflect::Method* method : set->overloads) {
    // A constructor under `__call` also has the type's table before its arguments.
    const bool underCall = std::string_view(method->name) == ".ctor" && lua_istable(L, 1);
    // Counts the object or type table in front of the parameters. With two parameters, an instance
    // operation matches a count of 3, a static one 2, and a constructor called through the type's
    // table 3.
    if (method->parameters + (method->isStatic && !underCall ? 0 : 1) == count) {
      return method->call(L);
    }
  }
  return luaL_error(L, "no overload of '%s' takes these arguments", set->name.c_str());
}

// `base(object):Operation()`: the base class's own definitions, not the virtual table's.
int CallBaseOverloads(lua_State* L) {
  const auto* set = static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
  const int count = lua_gettop(L);
  // Falls back to the ordinary call for an overload without a `baseCall`. Unlike `CallOverloads`,
  // a mismatch goes straight to the general error.
  for (const Reflect::Method* method : set->overloads) {
    if (method->accepts(L, 1, count))
      return (method->baseCall ? method->baseCall : method->call)(L);
  }
  return luaL_error(L, "no overload of '%s' takes these arguments", set->name.c_str());
}

// Pushes one function for a name. A lone overload is bound directly and skips the search, so it
// has to report bad arguments itself; with several, `CallOverloads` finds the set through upvalue
// 1.
void PushOverloads(lua_State* L, std::string name, std::vector<const Reflect::Method*> methods) {
  OverloadSet& set = OverloadSets().emplace_back(OverloadSet{std::move(name), std::move(methods)});
  lua_pushlightuserdata(L, &set);
  lua_pushcclosure(L, set.overloads.size() == 1 ? set.overloads[0]->call : &CallOverloads, 1);
}

// The members that a type's handles and its table show, the type's own shadowing its bases'.
struct Members {
  // Grouped by name, nearest class first; since hidden names are left out, a name appears once.
  std::vector<std::pair<std::string, std::vector<const Reflect::Method*>>> methods;
  std::vector<const Reflect::Field*> fields;
};

// Walks from the type up to its bases. If a class declares `Move(int)` and its base `Move(int,
// int)`, the result has the first one alone. Members skipped for being private do not hide
// anything, so a public base member of the same name still shows.
Members Collect(const Reflect::Type& type, bool withPrivate, bool statics) {
  Members members;
  // A name that a class declares hides every member of that name in its bases, an operation or a
  // field alike, as it does in the class itself: a field `IsEnabled` hides a base's `IsEnabled()`.
  std::set<std::string_view> hidden;
  for (const Reflect::Type* level = &type; level; level = level->Base()) {
    std::vector<std::pair<std::string, std::vector<const Reflect::Method*>>> own;
    std::set<std::string_view> declared;
    for (const Reflect::Method& method : level->methods) {
      if (!method.call || (!method.isPublic && !withPrivate)) continue;
      if (hidden.contains(method.name)) continue;
      declared.insert(method.name);
      auto found = std::find_if(own.begin(), own.end(),
                                [&](const auto& entry) { return entry.first == method.name; });
      if (found == own.end()) found = own.insert(own.end(), {method.name, {}});
      found->second.push_back(&method);
    }
    members.methods.insert(members.methods.end(), own.begin(), own.end());
    for (const Reflect::Field& field : level->fields) {
      if (!field.isPublic && !withPrivate) continue;
      if (hidden.contains(field.name)) continue;
      // Recorded before the test for statics, so an instance field hides a base's static field of
      // that name even when it is not listed itself.
      declared.insert(field.name);
      if (statics && !field.isStatic) continue;
      members.fields.push_back(&field);
    }
    // Merged after the whole level is done; doing it earlier would make the first overload of a
    // name hide the others of the same class.
    hidden.merge(declared);
  }
  return members;
}

// __index of handles and type tables: one table maps a name to an operation's function or to a
// readable field.
int IndexMembers(lua_State* L) {
  // The key on top becomes what it names.
  const int type = lua_rawget(L, lua_upvalueindex(1));
  // Field pointers are the light userdata in this table. Anything else is the operation's
  // function, or nil for an unknown name, and is returned as it is, so reading a missing member
  // raises no error.
  if (type != LUA_TLIGHTUSERDATA) return 1;
  // The getter reads the object at 1 and pushes the value on top.
  return static_cast<const Reflect::Field*>(lua_touserdata(L, -1))->get(L);
}

// Called with the object, the key and the value. The lookup works on a copy of the key because the
// message below needs the original. Operations and read-only fields are absent from this table, so
// assigning to them ends in that error.
int NewIndexMembers(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
    // The setter reads the value at 3.
    return static_cast<const Reflect::Field*>(lua_touserdata(L, -1))->set(L);
  }
  const char* type = lua_tostring(L, lua_upvalueindex(2));
  return luaL_error(L, "%s has no writable member '%s'", type, luaL_tolstring(L, 2, nullptr));
}

int EventAdd(lua_State* L);
int EventRemove(lua_State* L);

using MethodList = std::vector<std::pair<std::string, std::vector<const Reflect::Method*>>>;

// Sets `__index` and `__newindex` of the table on top: one table of names for each, the readable
// fields and the operations in the first, the writable fields in the second.
void SetMemberLookups(lua_State* L, const Reflect::Type& type,
                      const std::vector<const Reflect::Field*>& fields, const MethodList& methods,
                      bool staticOnly, bool withEventOperations) {
  lua_createtable(L, 0, static_cast<int>(methods.size() + fields.size()));
  if (withEventOperations) {
    lua_pushcfunction(L, &EventAdd);
    lua_setfield(L, -2, "Add");
    lua_pushcfunction(L, &EventRemove);
    lua_setfield(L, -2, "Remove");
  }
  for (const Reflect::Field* field : fields) {
    if (!field->get || (staticOnly && !field->isStatic)) continue;
    lua_pushlightuserdata(L, const_cast<Reflect::Field*>(field));
    lua_setfield(L, -2, field->name);
  }
  // Set after the fields, so an operation replaces a field of the same name in the lookup table.
  for (const auto& [name, overloads] : methods) {
    PushOverloads(L, fmt::format("{}.{}", type.name, name), overloads);
    lua_setfield(L, -2, name.c_str());
  }
  lua_pushstring(L, type.name);
  lua_pushcclosure(L, &IndexMembers, 2);
  lua_setfield(L, -2, "__index");
  lua_createtable(L, 0, static_cast<int>(fields.size()));
  for (const Reflect::Field* field : fields) {
    if (!field->set || (staticOnly && !field->isStatic)) continue;
    lua_pushlightuserdata(L, const_cast<Reflect::Field*>(field));
    lua_setfield(L, -2, field->name);
  }
  lua_pushstring(L, type.name);
  lua_pushcclosure(L, &NewIndexMembers, 2);
  lua_setfield(L, -2, "__newindex");
}

// Tells two ends apart: "(released)" means `Forget` has cleared the handle, while "(destroyed)"
// means the handle still holds an object that is no longer alive.
int HandleText(lua_State* L) {
  const auto* handle = static_cast<const Handle*>(lua_touserdata(L, 1));
  if (!handle->object) {
    lua_pushfstring(L, "%s (released)", handle->type->name);
  } else {
    lua_pushfstring(L, "%s: %p%s", handle->type->name, static_cast<void*>(handle->object),
                    handle->object->IsAlive() ? "" : " (destroyed)");
  }
  return 1;
}

// One object can have several handles, as `PushObjectAs` makes a new one at each call, so equality
// compares the objects and not the userdata.
int HandlesEqual(lua_State* L) {
  const Translator& translator = Translator::Of(L);
  const Handle* a = translator.ToHandle(L, 1);
  const Handle* b = translator.ToHandle(L, 2);
  lua_pushboolean(L, a && b && a->object == b->object);
  return 1;
}

// An event's view takes subscribers of its own signature.
template <void (EventView::*Operation)(lua_State*)>
int ChangeEvent(lua_State* L) {
  try {
    auto* view = ObjectConvert<EventView>::Check(L, 1, false);
    (view->*Operation)(L);
    return 0;
  } catch (const BadArgument& failure) {
    Binding::PushArgumentFailure(L, failure);
  } catch (const std::exception&) {
    Translator::Of(L).PushFailure(L, std::current_exception());
  }
  // Raised after the catch blocks have ended: `lua_error` may leave by a long jump, which would
  // skip the clean-up of an exception still being handled.
  return lua_error(L);
}

int EventAdd(lua_State* L) { return ChangeEvent<&EventView::Add>(L); }
int EventRemove(lua_State* L) { return ChangeEvent<&EventView::Remove>(L); }

struct FailureBox {
  std::exception_ptr failure;
};

int FailureText(lua_State* L) {
  auto* box = static_cast<FailureBox*>(lua_touserdata(L, 1));
  try {
    std::rethrow_exception(box->failure);
  } catch (const std::exception& failure) {
    lua_pushstring(L, failure.what());
  }
  return 1;
}

// Lua frees the userdata's memory but knows nothing of the `exception_ptr` in it, so its hold on
// the exception is dropped here.
int CollectFailure(lua_State* L) {
  static_cast<FailureBox*>(lua_touserdata(L, 1))->~FailureBox();
  return 0;
}

// Scripts cannot write bytes into a userdata, so no handle can be forged by one.
std::uintptr_t SecretKey() {
  // Drawn once and shared by the translators of the process. Each mixes in its own address, which
  // gives two environments different handle keys. The shift needs a `uintptr_t` wider than 32
  // bits.
  static const std::uintptr_t key = [] {
    std::random_device device;
    return (static_cast<std::uintptr_t>(device()) << 32) ^ device();
  }();
  return key;
}

// The enumerations and classes declared inside a class, which scripts reach through the class's
// table.
const std::vector<const Reflect::Type*>& NestedTypes(const Reflect::Type& type) {
  // Built at the first call, so a type registered later would not be found. The name is split at
  // its last dot: "A.B.C" is filed under "A.B", not under "A". A prefix that is no known type, or
  // is an enumeration, is passed over.
  static const auto& byOuter = *[] {
    auto* found = new std::unordered_map<std::string_view, std::vector<const Reflect::Type*>>;
    for (const Reflect::Type* each : Reflect::AllTypes()) {
      const std::string_view name = each->name;
      const size_t dot = name.rfind('.');
      if (dot == std::string_view::npos) continue;
      const Reflect::Type* outer = Reflect::Find(name.substr(0, dot));
      if (outer && !outer->isEnum) (*found)[outer->name].push_back(each);
    }
    return found;
  }();
  static const std::vector<const Reflect::Type*> none;
  const auto found = byOuter.find(type.name);
  return found == byOuter.end() ? none : found->second;
}

}  // namespace

Translator::Translator(lua_State* state, LuaEnv* env)
    : state_(state), env_(env), handleKey_(reinterpret_cast<std::uintptr_t>(this) ^ SecretKey()) {
  *static_cast<Translator**>(lua_getextraspace(state)) = this;
  lua_State* L = state;
  // The handle cache maps an entry number to its userdata. Its values are weak, or the cache would
  // keep every handle alive and no finaliser would run to release the objects.
  lua_createtable(L, 0, 0);
  lua_createtable(L, 0, 1);
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  cacheRef_ = luaL_ref(L, LUA_REGISTRYINDEX);

  lua_createtable(L, 0, 3);
  lua_pushcfunction(L, &FailureText);
  lua_setfield(L, -2, "__tostring");
  lua_pushcfunction(L, &CollectFailure);
  lua_setfield(L, -2, "__gc");
  // The address identifies failures in `ToFailure`. It is taken before `luaL_ref` pops the table,
  // and the registry reference keeps the table alive, so no other table can get that address
  // meanwhile.
  failureMetatablePointer_ = lua_topointer(L, -1);
  failureMetatable_ = luaL_ref(L, LUA_REGISTRYINDEX);

  // Maps a function to its registry reference. The keys are strong, so a function stays alive
  // until `Unreference` removes it here as well as from the registry.
  lua_createtable(L, 0, 0);
  functionRefs_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

// Gives one bridge per function for as long as that bridge lives, so pushing the same function
// twice yields the same host object. Otherwise it makes a new reference and bridge and records
// both.
Ref<DelegateBridge> Translator::BridgeOf(lua_State* L, int index) {
  // The pushes below would shift what a relative index names.
  index = lua_absindex(L, index);
  lua_rawgeti(L, LUA_REGISTRYINDEX, functionRefs_);
  const int refs = lua_gettop(L);
  lua_pushvalue(L, index);
  if (lua_rawget(L, refs) == LUA_TNUMBER) {
    const int reference = static_cast<int>(lua_tointeger(L, -1));
    const std::lock_guard lock(bridgesLock_);
    const auto found = bridges_.find(reference);
    if (found != bridges_.end()) {
      // `bridges_` has plain pointers and keeps no bridge alive, so a hold has to be gained here;
      // when that fails, the function gets a new bridge.
      if (Ref<DelegateBridge> alive = Ref<DelegateBridge>::Lock(found->second)) {
        lua_settop(L, refs - 1);
        return alive;
      }
    }
  }
  lua_pop(L, 1);
  lua_pushvalue(L, index);
  const int reference = luaL_ref(L, LUA_REGISTRYINDEX);
  // Overwrites the number of a bridge that is on its way out. Its old reference stays in the
  // registry until `Unreference` gets it.
  lua_pushvalue(L, index);
  lua_pushinteger(L, reference);
  lua_rawset(L, refs);
  lua_settop(L, refs - 1);
  Ref<DelegateBridge> bridge = New<DelegateBridge>(*env_, reference);
  const std::lock_guard lock(bridgesLock_);
  bridges_[reference] = bridge.Get();
  return bridge;
}

// Has to come before the reference is freed: `luaL_ref` hands freed numbers out again, and a late
// erase would remove the entry of the next bridge with that number.
void Translator::ForgetBridge(int reference) {
  const std::lock_guard lock(bridgesLock_);
  bridges_.erase(reference);
}

// Takes references to functions and to other values; functions also have a reverse entry to clear.
// Leaves the stack as it was.
void Translator::Unreference(int reference) {
  lua_State* L = state_;
  if (lua_rawgeti(L, LUA_REGISTRYINDEX, reference) == LUA_TFUNCTION) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, functionRefs_);
    lua_pushvalue(L, -2);
    // The reverse entry may already belong to a newer bridge. If a function had reference 7 and
    // `BridgeOf` has since stored 9, releasing 7 must leave the 9 in place.
    if (lua_rawget(L, -2) == LUA_TNUMBER && lua_tointeger(L, -1) == reference) {
      lua_pop(L, 1);
      lua_pushvalue(L, -2);
      lua_pushnil(L);
      lua_rawset(L, -3);
    } else {
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  luaL_unref(L, LUA_REGISTRYINDEX, reference);
}

Translator::~Translator() = default;

// Reuses a freed slot before growing. Free slots form a list through `nextFree`, ending at -1:
// with slots 0 to 2 in use, forgetting 1 makes the next call return 1, and the one after it 3.
std::int32_t Translator::NewEntry(Object* object, Handle* handle) {
  std::int32_t index = firstFree_;
  if (index >= 0) {
    firstFree_ = entries_[index].nextFree;
  } else {
    index = static_cast<std::int32_t>(entries_.size());
    entries_.push_back({});
  }
  entries_[index] = Entry{Ref<Object>(object), handle, -1};
  ++held_;
  return index;
}

void Translator::PushObject(lua_State* L, Object* object) {
  if (!object) {
    lua_pushnil(L);
    return;
  }
  // The number kept in the object is a hint. It counts if the slot exists, holds this very object,
  // and its handle points back to the slot; otherwise the object gets a new slot.
  const std::int32_t known = object->ScriptEntry();
  const bool isKnown = known >= 0 && known < static_cast<std::int32_t>(entries_.size()) &&
                       entries_[known].object.Get() == object && entries_[known].handle &&
                       entries_[known].handle->entry == known;
  if (isKnown) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, cacheRef_);
    // Can miss for a known object: Lua clears weak values before it runs finalisers, so a handle
    // may be gone from the cache while its slot is still taken.
    if (lua_rawgeti(L, -1, known) == LUA_TUSERDATA) {
      lua_remove(L, -2);
      return;
    }
    lua_pop(L, 2);
  }
  // Looks up the object's dynamic type. A class without reflection data is shown as an `EventView`
  // if it is one, or else as a plain `Object`.
  const Reflect::Type* type = Reflect::Find(typeid(*object));
  if (!type) {
    type = Reflect::Find(dynamic_cast<EventView*>(object) ? typeid(EventView) : typeid(Object));
  }
  auto* handle = static_cast<Handle*>(lua_newuserdatauv(L, sizeof(Handle), 0));
  *handle = Handle{handleKey_, object, type, -1};
  PushMetatable(L, *type);
  lua_setmetatable(L, -2);
  if (isKnown) {
    // The old handle waits for its finaliser; the entry passes to the new one.
    handle->entry = known;
    entries_[known].handle = handle;
  } else {
    handle->entry = NewEntry(object, handle);
    object->ScriptEntry() = handle->entry;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, cacheRef_);
  lua_pushvalue(L, -2);
  lua_rawseti(L, -2, handle->entry);
  lua_pop(L, 1);
}

// Makes a separate handle that shows the object as the given type. It is neither cached nor noted
// in the object, so `PushObject` goes on giving the usual handle. The object must not be null,
// because `Forget` reads its `ScriptEntry`.
void Translator::PushObjectAs(lua_State* L, Object* object, const Reflect::Type& type) {
  auto* handle = static_cast<Handle*>(lua_newuserdatauv(L, sizeof(Handle), 0));
  *handle = Handle{handleKey_, object, &type, -1};
  handle->entry = NewEntry(object, handle);
  PushMetatable(L, type);
  lua_setmetatable(L, -2);
}

// Recognises a type's table by its address, which holds because the registry keeps the table and a
// rebuild refills the same one. Gives null for any other table or value.
const Reflect::Type* Translator::ToType(lua_State* L, int index) const {
  if (lua_type(L, index) != LUA_TTABLE) return nullptr;
  const auto found = typeOfTypeTable_.find(lua_topointer(L, index));
  return found == typeOfTypeTable_.end() ? nullptr : found->second;
}

int Translator::CollectHandle(lua_State* L) {
  auto* handle = static_cast<Handle*>(lua_touserdata(L, 1));
  Translator::Of(L).Forget(handle);
  return 0;
}

// Lets go of the object behind a handle. Runs from the finaliser and from `CheckHeldObjects`, so
// the same handle can come here twice.
void Translator::Forget(Handle* handle) {
  const std::int32_t index = handle->entry;
  handle->object = nullptr;
  // The slot may have passed to another handle, either through `PushObject` or through reuse after
  // an earlier release. Freeing it then would drop an object that the other handle still needs.
  if (index < 0 || index >= static_cast<std::int32_t>(entries_.size()) ||
      entries_[index].handle != handle) {
    return;
  }
  Entry& entry = entries_[index];
  // A handle made by `PushObjectAs` has a slot the object does not know of; its end must not erase
  // the number of the usual handle.
  if (entry.object.Get()->ScriptEntry() == index) entry.object.Get()->ScriptEntry() = -1;
  // Dropping the object may run any destructor, also one that pushes objects: the entry is free
  // before that happens.
  Ref<Object> dropped = std::move(entry.object);
  entry = Entry{nullptr, nullptr, firstFree_};
  firstFree_ = index;
  --held_;
}

// Takes the overloads from the nearest class, starting with `type` itself, that declares the name,
// without mixing in those of its bases. Private operations count too. Pushes nothing when it
// returns false.
bool Translator::PushBaseOperation(lua_State* L, const Reflect::Type& type,
                                   const std::string& name) {
  for (const Reflect::Type* level = &type; level; level = level->Base()) {
    std::vector<const Reflect::Method*> overloads;
    for (const Reflect::Method& method : level->methods) {
      if (method.call && !method.isStatic && method.name == name) overloads.push_back(&method);
    }
    if (overloads.empty()) continue;
    OverloadSet& set = OverloadSets().emplace_back(
        OverloadSet{fmt::format("{}.{}", level->name, name), std::move(overloads)});
    lua_pushlightuserdata(L, &set);
    lua_pushcclosure(L, &CallBaseOverloads, 1);
    return true;
  }
  return false;
}

// Goes round the slots in turn, picking up where the last call stopped. With 50 slots and a limit
// of 20, three calls check 0 to 19, 20 to 39, then 40 to 49 and 0 to 9. Free slots use up the
// limit as well.
void Translator::CheckHeldObjects(int limit) {
  if (entries_.empty()) return;
  for (int checked = 0; checked < limit && checked < static_cast<int>(entries_.size()); ++checked) {
    nextCheck_ %= entries_.size();
    Entry& entry = entries_[nextCheck_];
    // `entry` must not be used after `Forget`: a destructor run there may push objects, and a
    // growing `entries_` would move its elements.
    if (entry.object.Get() && !entry.object.Get()->IsAlive()) Forget(entry.handle);
    ++nextCheck_;
  }
}

void Translator::PushFailure(lua_State* L, std::exception_ptr failure) {
  auto* box = static_cast<FailureBox*>(lua_newuserdatauv(L, sizeof(FailureBox), 0));
  // The box is constructed before it gets its metatable, so the finaliser cannot meet raw memory.
  new (box) FailureBox{std::move(failure)};
  lua_rawgeti(L, LUA_REGISTRYINDEX, failureMetatable_);
  lua_setmetatable(L, -2);
}

std::exception_ptr Translator::ToFailure(lua_State* L, int index) const {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
  const bool isFailure = lua_topointer(L, -1) == failureMetatablePointer_;
  // Popped before `index` is used again, so that a negative index names the same value as at the
  // start.
  lua_pop(L, 1);
  return isFailure ? static_cast<FailureBox*>(lua_touserdata(L, index))->failure : nullptr;
}

// Adds an empty record at first use. `BuildTypeTable` keeps the reference while nested types add
// theirs, so the container must not move its elements.
Translator::TypeTables& Translator::TablesOf(const Reflect::Type& type) { return tables_[&type]; }

void Translator::PushMetatable(lua_State* L, const Reflect::Type& type) {
  TypeTables& tables = TablesOf(type);
  if (tables.metatable == LUA_NOREF) BuildMetatable(L, type, tables);
  lua_rawgeti(L, LUA_REGISTRYINDEX, tables.metatable);
}

// Makes a fresh metatable and registers it as the type's, releasing the one before it. Handles
// that already carry the old table are not changed here; `OpenPrivateMembers` sees to them.
void Translator::BuildMetatable(lua_State* L, const Reflect::Type& type, TypeTables& tables) {
  const Members members = Collect(type, tables.privateOpen, false);
  lua_createtable(L, 0, 8);
  SetMemberLookups(L, type, members.fields, members.methods, false, type.id == typeid(EventView));
  lua_pushcfunction(L, &CollectHandle);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, &HandleText);
  lua_setfield(L, -2, "__tostring");
  lua_pushcfunction(L, &HandlesEqual);
  lua_setfield(L, -2, "__eq");
  lua_pushstring(L, type.name);
  lua_setfield(L, -2, "__name");
  if (tables.metatable != LUA_NOREF) {
    // The old address goes from the map, and `lastMetatable_` is cleared, before the old table
    // loses its reference; once collected, its address could turn up as that of an unrelated
    // table.
    typeOfMetatable_.erase(tables.metatablePointer);
    lastMetatable_ = nullptr;
    luaL_unref(L, LUA_REGISTRYINDEX, tables.metatable);
  }
  tables.metatablePointer = lua_topointer(L, -1);
  typeOfMetatable_[tables.metatablePointer] = &type;
  tables.metatable = luaL_ref(L, LUA_REGISTRYINDEX);
}

// Makes the table at `index` the type's metatable in place of the registered one. That table must
// be alive on the stack, since the registry may no longer hold it.
void Translator::ReplaceMetatable(lua_State* L, const Reflect::Type& type, int index) {
  TypeTables& tables = TablesOf(type);
  if (tables.metatable != LUA_NOREF) luaL_unref(L, LUA_REGISTRYINDEX, tables.metatable);
  typeOfMetatable_.erase(tables.metatablePointer);
  lastMetatable_ = nullptr;
  lua_pushvalue(L, index);
  tables.metatablePointer = lua_topointer(L, -1);
  typeOfMetatable_[tables.metatablePointer] = &type;
  tables.metatable = luaL_ref(L, LUA_REGISTRYINDEX);
}

void Translator::PushTypeTable(lua_State* L, const Reflect::Type& type) {
  TypeTables& tables = TablesOf(type);
  if (tables.typeTable == LUA_NOREF) BuildTypeTable(L, type, tables);
  lua_rawgeti(L, LUA_REGISTRYINDEX, tables.typeTable);
}

// Builds the table scripts use for the type itself. A rebuild refills the existing table, so
// scripts that stored it see the new members and its address stays valid for `ToType`.
void Translator::BuildTypeTable(lua_State* L, const Reflect::Type& type, TypeTables& tables) {
  const bool rebuild = tables.typeTable != LUA_NOREF;
  if (rebuild) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, tables.typeTable);
  } else {
    lua_createtable(L, 0, static_cast<int>(type.enumerators.size()));
  }
  for (const Reflect::Enumerator& enumerator : type.enumerators) {
    lua_pushinteger(L, enumerator.value);
    lua_setfield(L, -2, enumerator.name);
  }
  for (const Reflect::Type* inner : NestedTypes(type)) {
    // May build the nested type's table first, so nested types are handled by recursion to any
    // depth.
    PushTypeTable(L, *inner);
    lua_setfield(L, -2, std::string(inner->SimpleName()).c_str());
  }
  const Members members = Collect(type, tables.privateOpen, true);
  const Members all = Collect(type, tables.privateOpen, false);
  lua_createtable(L, 0, 4);
  // Fields are limited to static ones, but instance operations are included: a script can fetch
  // one from the type's table and pass the object as the first argument.
  SetMemberLookups(L, type, members.fields, all.methods, true, false);
  std::vector<const Reflect::Method*> constructors;
  for (const Reflect::Method& constructor : type.constructors) {
    if (constructor.call && (constructor.isPublic || tables.privateOpen)) {
      constructors.push_back(&constructor);
    }
  }
  if (!constructors.empty()) {
    PushOverloads(L, type.name, constructors);
    lua_setfield(L, -2, "__call");
  }
  lua_pushstring(L, type.name);
  lua_setfield(L, -2, "__name");
  // On a first build the metatable comes last: with it in place, setting a new key would go
  // through `NewIndexMembers` and fail as an unknown member.
  lua_setmetatable(L, -2);
  if (!rebuild) {
    typeOfTypeTable_[lua_topointer(L, -1)] = &type;
    tables.typeTable = luaL_ref(L, LUA_REGISTRYINDEX);
  } else {
    lua_pop(L, 1);
  }
}

// Opens private members for this type, including those inherited from its bases; types derived
// from it keep their own setting. Tables not built yet need no work, as they read the flag when
// they are built. A second call does nothing.
void Translator::OpenPrivateMembers(const Reflect::Type& type) {
  TypeTables& tables = TablesOf(type);
  if (tables.privateOpen) return;
  // Set before the rebuilds below, which read it to choose the members.
  tables.privateOpen = true;
  lua_State* L = state_;
  if (tables.metatable != LUA_NOREF) {
    // Handles made earlier keep their metatable: it is refilled in place.
    lua_rawgeti(L, LUA_REGISTRYINDEX, tables.metatable);
    // This stack slot keeps the old table alive while `BuildMetatable` drops its registry
    // reference.
    const int old = lua_absindex(L, -1);
    BuildMetatable(L, type, tables);
    lua_rawgeti(L, LUA_REGISTRYINDEX, tables.metatable);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
      // `lua_next` needs the key to go on, and `lua_rawset` pops both key and value. Copying the
      // key below the value leaves one for the next round.
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, old);
    }
    lua_pop(L, 1);
    // The old table now has the new contents and becomes the registered one again, so earlier and
    // later handles share it; the temporary table loses its reference.
    ReplaceMetatable(L, type, old);
    lua_pop(L, 1);
  }
  if (tables.typeTable != LUA_NOREF) BuildTypeTable(L, type, tables);
}

}  // namespace Embla
