/*
 * Makes, runs and closes the Lua environment. The constructor opens the state and the native
 * library, adds the host functions and the module searchers, and runs the init script; DoString
 * then runs chunks, and LuaCall prepares calls of referenced functions. Host exceptions become Lua
 * errors in Safe, and RaiseError turns Lua errors back into host exceptions. Registry references
 * are released at once when the lock is free, or queued for the next Tick. Construction, chunks,
 * ticks and calls hold the environment's lock; the hooks belong to the process and take none.
 */
#include "core/lua/lua_env.h"

#include <fmt/core.h>

#include <cstdio>
#include <unordered_map>

#include "base/files.h"
#include "base/native_library.h"
#include "base/scope_exit.h"
#include "core/lua/convert.h"
#include "core/lua/delegate_bridge.h"
#include "core/lua/host_type.h"
#include "core/lua/init_script.h"
#include "core/lua/lua_table.h"
#include "core/lua/translator.h"
#include "embla/embla_entries.h"

namespace Embla {
namespace {

constexpr int kLibraryVersion = 105;
constexpr const char* kLibrary = "embla";

// Set as the last step of construction and cleared by the destructor only when it still points to
// that environment, so closing an older one leaves a newer one current.
LuaEnv* current = nullptr;

struct Hooks {
  std::function<std::optional<std::string>(const std::string&)> resources;
  std::string streamingAssets;
  std::function<void(const std::string&)> print;
};

Hooks& TheHooks() {
  // Allocated and not deleted, so a line logged while statics are being destroyed still finds the
  // hooks.
  static Hooks& hooks = *new Hooks;
  return hooks;
}

void LogLine(const std::string& line) {
  if (TheHooks().print) {
    TheHooks().print(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

LuaEnv& EnvOf(lua_State* L) { return *Translator::Of(L).Env(); }

// The host side of the functions in the "embla" table; each raises a Lua error for bad input.
template <int (*Body)(lua_State*)>
int Safe(lua_State* L) {
  // Lua's own errors are thrown as C++ exceptions not derived from std::exception, so a luaL_error
  // in the body passes this catch. Host exceptions are pushed as the error value and raised once
  // the handler has ended.
  try {
    return Body(L);
  } catch (const std::exception&) {
    Translator::Of(L).PushFailure(L, std::current_exception());
  }
  return lua_error(L);
}

int Print(lua_State* L) {
  const int count = lua_gettop(L);
  std::string line = "LUA: ";
  for (int i = 1; i <= count; ++i) {
    if (i > 1) line += '\t';
    size_t length = 0;
    const char* text = luaL_tolstring(L, i, &length);
    line.append(text, length);
    lua_pop(L, 1);
  }
  LogLine(line);
  return 0;
}

int FindType(lua_State* L) {
  const Reflect::Type* type = Reflect::Find(luaL_checkstring(L, 1));
  // No result reads as nil in the init script, which then takes the name for a namespace.
  if (!type) return 0;
  Translator::Of(L).PushTypeTable(L, *type);
  return 1;
}

/// The type of a type entry or of a handle, or a Lua error.
const Reflect::Type& TypeArgument(lua_State* L, int index) {
  const Translator& translator = Translator::Of(L);
  if (const Reflect::Type* type = translator.ToType(L, index)) return *type;
  if (const Handle* handle = translator.ToHandle(L, index)) return *handle->type;
  luaL_error(L, "bad argument #%d (a host type expected, got %s)", index, luaL_typename(L, index));
  throw InvalidOperationError("unreachable");
}

int TypeOf(lua_State* L) {
  // Kept for the life of the process, so a type gives the same HostType object at each call,
  // whichever environment asks.
  static auto& objects = *new std::unordered_map<const Reflect::Type*, Ref<HostType>>;
  const Reflect::Type& type = TypeArgument(L, 1);
  Ref<HostType>& object = objects[&type];
  if (!object) object = New<HostType>(type);
  Translator::Of(L).PushObject(L, object.Get());
  return 1;
}

int Cast(lua_State* L) {
  Translator& translator = Translator::Of(L);
  const Handle* handle = translator.ToHandle(L, 1);
  if (!handle || !handle->object) return luaL_error(L, "cast: a host object expected");
  const Reflect::Type* type = translator.ToType(L, 2);
  // The target may be a type entry or the object that typeof gives; the latter arrives as a handle
  // and is unwrapped.
  if (!type) {
    if (const Handle* described = translator.ToHandle(L, 2)) {
      if (auto* host = dynamic_cast<HostType*>(described->object)) type = &host->Described();
    }
  }
  if (!type) return luaL_error(L, "cast: a host type expected");
  if (!handle->type->IsA(*type) && !type->IsA(*handle->type)) {
    return luaL_error(L, "cast: %s is no %s", handle->type->name, type->name);
  }
  translator.PushObjectAs(L, handle->object, *type);
  return 1;
}

// "__Hotfix{k}_{name}" or "_c__Hotfix{k}_ctor": the slot of the k-th overload.
const Reflect::Method* SlotNamed(const Reflect::Type& type, std::string_view name) {
  const bool constructor = name.starts_with("_c__Hotfix");
  // Cuts the prefix: "__Hotfix12_Init" leaves "12_Init", read as overload 12 of Init, and
  // "_c__Hotfix0_ctor" leaves "0_ctor". A name with neither prefix is cut to nothing, and Access
  // then looks for a field.
  name.remove_prefix(constructor ? 10 : name.starts_with("__Hotfix") ? 8 : name.size());
  if (name.empty()) return nullptr;
  int overload = 0;
  size_t digits = 0;
  while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') {
    overload = overload * 10 + (name[digits] - '0');
    ++digits;
  }
  if (digits == 0 || digits >= name.size() || name[digits] != '_') return nullptr;
  const std::string_view operation = name.substr(digits + 1);
  // Searches this type alone, not its bases as FieldNamed does, and skips methods without a slot.
  for (const Reflect::Method& method : constructor ? type.constructors : type.methods) {
    if (method.slot && method.overload == overload &&
        (constructor ? operation == "ctor" : operation == method.name)) {
      return &method;
    }
  }
  return nullptr;
}

const Reflect::Field* FieldNamed(const Reflect::Type& type, std::string_view name) {
  for (const Reflect::Type* level = &type; level; level = level->Base()) {
    for (const Reflect::Field& field : level->fields) {
      if (field.name == name) return &field;
    }
  }
  return nullptr;
}

int Access(lua_State* L) {
  const Reflect::Type& type = TypeArgument(L, 1);
  const std::string name = luaL_checkstring(L, 2);
  // The argument count tells a write from a read: an explicit nil as third argument is a write,
  // which is how embla.hotfix removes a hotfix.
  const bool write = lua_gettop(L) >= 3;
  if (const Reflect::Method* method = SlotNamed(type, name)) {
    if (!write) {
      const Ref<Reflect::Hotfix> hotfix = method->slot->Get();
      const auto* installed = dynamic_cast<LuaHotfix*>(hotfix.Get());
      if (installed) {
        PushBridgeFunction(L, *installed->bridge);
      } else {
        lua_pushnil(L);
      }
      return 1;
    }
    if (lua_type(L, 3) == LUA_TFUNCTION) {
      method->slot->Set(New<LuaHotfix>(method->hotfixInvoke, BridgeOf(L, 3)));
    } else if (lua_isnil(L, 3) || (lua_isboolean(L, 3) && !lua_toboolean(L, 3))) {
      method->slot->Set(nullptr);
    } else {
      return luaL_error(L, "embla.access, a hotfix must be a function or nil");
    }
    return 0;
  }
  const Reflect::Field* field = FieldNamed(type, name);
  if (!field || !(write ? field->set : field->get)) {
    // The loop in embla.hotfix ends on this error: it sets overloads 1, 2, 3 and so on under pcall
    // until a slot is missing. For an operation with overloads 0 to 2, the call for 3 stops it.
    return luaL_error(L, "embla.access, no field %s", name.c_str());
  }
  if (!field->isStatic && !Translator::Of(L).ToHandle(L, 1)) {
    return luaL_error(L, "embla.access, %s needs an object", name.c_str());
  }
  if (write) {
    lua_settop(L, 3);
    return field->set(L);
  }
  lua_settop(L, 2);
  return field->get(L);
}

int PrivateAccessible(lua_State* L) {
  Translator::Of(L).OpenPrivateMembers(TypeArgument(L, 1));
  return 0;
}

int GetMetatable(lua_State* L) {
  Translator::Of(L).PushMetatable(L, TypeArgument(L, 1));
  return 1;
}

int SetMetatable(lua_State* L) {
  const Reflect::Type& type = TypeArgument(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  Translator::Of(L).ReplaceMetatable(L, type, 2);
  return 0;
}

int BaseMethod(lua_State* L) {
  const Handle* handle = Translator::Of(L).ToHandle(L, 1);
  if (!handle) return luaL_error(L, "base: a host object expected");
  const Reflect::Type* base = handle->type->Base();
  const std::string name = luaL_checkstring(L, 2);
  if (!base || !Translator::Of(L).PushBaseOperation(L, *base, name)) {
    return luaL_error(L, "base: %s has no base operation %s", handle->type->name, name.c_str());
  }
  return 1;
}

const luaL_Reg kLibraryFunctions[] = {
    {"findtype", &Safe<FindType>},
    {"typeof", &Safe<TypeOf>},
    {"cast", &Safe<Cast>},
    {"access", &Safe<Access>},
    {"private_accessible", &Safe<PrivateAccessible>},
    {"getmetatable", &Safe<GetMetatable>},
    {"setmetatable", &Safe<SetMetatable>},
    {"basemethod", &Safe<BaseMethod>},
    {nullptr, nullptr},
};

// The searchers, in the order that construction inserts them.
int SearchBuiltins(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  lua_getfield(L, LUA_REGISTRYINDEX, "embla_builtins");
  if (lua_getfield(L, -1, name) == LUA_TFUNCTION) return 1;
  // A text in place of a loader function tells require to go on to the next searcher; it joins the
  // error raised when none finds the module.
  lua_pushfstring(L, "\n\tno such builtin lib '%s'", name);
  return 1;
}

int SearchCustomLoaders(lua_State* L);

int SearchResources(lua_State* L) {
  const std::string name = luaL_checkstring(L, 1);
  std::optional<std::string> text;
  if (TheHooks().resources) {
    std::string file = name;
    for (char& c : file) {
      if (c == '.') c = '/';
    }
    text = TheHooks().resources(file + ".lua");
  }
  if (!text) {
    lua_pushfstring(L, "\n\tno such resource '%s'", name.c_str());
    return 1;
  }
  const std::string chunk = "@" + name;
  if (luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str()) != 0) {
    // A script that is found but does not compile raises an error, which ends the require instead
    // of trying the next searcher.
    return luaL_error(L, "error loading module %s from resource, %s", name.c_str(),
                      lua_tostring(L, -1));
  }
  return 1;
}

int SearchStreamingAssets(lua_State* L) {
  const std::string name = luaL_checkstring(L, 1);
  const std::string& folder = TheHooks().streamingAssets;
  std::string file = name;
  for (char& c : file) {
    if (c == '.') c = '/';
  }
  file += ".lua";
  // With no folder set this searcher finds nothing. A path that would leave the folder counts as
  // not found, before the disk is asked.
  if (folder.empty() || !Files::StaysInside(file) || !Files::IsFile(folder + "/" + file)) {
    lua_pushfstring(L, "\n\tno such file '%s' in streamingAssetsPath!", name.c_str());
    return 1;
  }
  LogLine("LUA: loading " + name + " from the streaming-assets folder is obsolete");
  std::string text;
  try {
    text = Files::ReadText(folder + "/" + file);
  } catch (const std::exception& failure) {
    return luaL_error(L, "error loading module %s from streamingAssetsPath, %s", name.c_str(),
                      failure.what());
  }
  const std::string chunk = "@" + file;
  if (luaL_loadbuffer(L, text.data(), text.size(), chunk.c_str()) != 0) {
    return luaL_error(L, "error loading module %s from streamingAssetsPath, %s", name.c_str(),
                      lua_tostring(L, -1));
  }
  return 1;
}

int OpenSocketLibrary(lua_State* L) { return NATIVE_CALL(kLibrary, embla_open_socket)(L); }

int OpenNamespace(lua_State* L) {
  lua_getglobal(L, "CS");
  return 1;
}

}  // namespace

class Loaders {
 public:
  static int Search(lua_State* L) {
    const std::string name = luaL_checkstring(L, 1);
    LuaEnv& env = EnvOf(L);
    // A copy, since a loader may run code that adds another loader, and growing the list would
    // invalidate the element in use.
    const std::vector<LuaEnv::CustomLoader> loaders = env.customLoaders_;
    for (size_t i = 0; i < loaders.size(); ++i) {
      // Each loader gets the name afresh, since it may rewrite it. The first one to give bytes
      // wins, and what it leaves in the path names the chunk.
      std::string path = name;
      std::optional<Bytes> bytes;
      try {
        bytes = loaders[i](path);
      } catch (const std::exception& failure) {
        return luaL_error(L, "error in CustomLoader %d for %s: %s", static_cast<int>(i + 1),
                          name.c_str(), failure.what());
      }
      if (!bytes) continue;
      const std::string chunk = "@" + path;
      if (luaL_loadbuffer(L, reinterpret_cast<const char*>(bytes->data()), bytes->size(),
                          chunk.c_str()) != 0) {
        return luaL_error(L, "error loading module %s from CustomLoader, %s", name.c_str(),
                          lua_tostring(L, -1));
      }
      // require hands this second value on to the chunk as its second argument.
      lua_pushstring(L, path.c_str());
      return 2;
    }
    lua_pushfstring(L, "\n\tno such file '%s' in CustomLoaders!", name.c_str());
    return 1;
  }
};

namespace {

int SearchCustomLoaders(lua_State* L) { return Loaders::Search(L); }

void InsertSearcher(lua_State* L, int searchers, lua_CFunction searcher, int position) {
  const int length = static_cast<int>(lua_rawlen(L, searchers));
  // A negative position appends. Otherwise entries move up from the end, so none is overwritten:
  // inserting at 2 in a list of four moves 4 to 5, 3 to 4 and 2 to 3.
  if (position < 0) position = length + 1;
  for (int i = length; i >= position; --i) {
    lua_rawgeti(L, searchers, i);
    lua_rawseti(L, searchers, i + 1);
  }
  lua_pushcfunction(L, searcher);
  lua_rawseti(L, searchers, position);
}

// The same handler as the native library's: a traceback after a text; anything else untouched.
int AddTraceback(lua_State* L) {
  // A value other than a text must arrive unchanged, because RaiseError may find a host exception
  // in it. Level 1 below leaves this handler itself out of the traceback.
  if (lua_type(L, 1) != LUA_TSTRING) return 1;
  luaL_traceback(L, L, lua_tostring(L, 1), 1);
  return 1;
}

[[noreturn]] void Panic(const std::string& message) {
  throw LuaException("unprotected error in call to Lua API (" + message + ")");
}

int OnPanic(lua_State* L) {
  // Lua aborts the process when a panic function returns, so this one leaves by an exception.
  const char* message = lua_tostring(L, -1);
  Panic(message ? message : "?");
}

}  // namespace

LuaEnv::LuaEnv() {
  const int version = NATIVE_CALL(kLibrary, embla_get_lib_version)();
  if (version != kLibraryVersion) {
    throw InvalidProgramError(
        fmt::format("wrong lib version expect:{} but got:{}", kLibraryVersion, version));
  }
  const std::lock_guard lock(lock_);
  state_ = luaL_newstate();
  if (!state_) throw InvalidProgramError("cannot create a Lua state");
  lua_State* L = state_;
  NATIVE_CALL(kLibrary, luaopen_embla)(L);
  NATIVE_CALL(kLibrary, luaopen_i64lib)(L);
  translator_ = new Translator(L, this);
  lua_getglobal(L, "embla");
  luaL_setfuncs(L, kLibraryFunctions, 0);
  lua_pop(L, 1);
  lua_atpanic(L, &OnPanic);
  lua_pushcfunction(L, &Print);
  lua_setglobal(L, "print");

  NATIVE_CALL(kLibrary, embla_getloaders)(L);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_close(L);
    throw InvalidProgramError("Can not set searcher!");
  }
  const int searchers = lua_gettop(L);
  // With Lua's four standard searchers the order becomes preload 1, built-ins 2, custom loaders 3,
  // resources 4, Lua's other three 5 to 7 and streaming assets 8.
  InsertSearcher(L, searchers, &SearchBuiltins, 2);
  InsertSearcher(L, searchers, &SearchCustomLoaders, 3);
  InsertSearcher(L, searchers, &SearchResources, 4);
  InsertSearcher(L, searchers, &SearchStreamingAssets, -1);
  lua_pop(L, 1);

  errorFuncRef_ = NATIVE_CALL(kLibrary, get_error_func_ref)(L);
  // Runs after the embla functions are in place, since the script reads embla.typeof and
  // embla.cast at once, and before CS is read below, since the script makes it. Loading and
  // running both leave their message on top of the stack.
  if (luaL_loadbuffer(L, kInitScript, std::char_traits<char>::length(kInitScript), "Init") != 0 ||
      lua_pcall(L, 0, 0, 0) != 0) {
    const std::string message = lua_tostring(L, -1);
    lua_close(L);
    throw InvalidProgramError("the binding's init script failed: " + message);
  }

  lua_createtable(L, 0, 3);
  lua_pushcfunction(L, &OpenSocketLibrary);
  lua_setfield(L, -2, "socket.core");
  lua_pushcfunction(L, &OpenSocketLibrary);
  lua_setfield(L, -2, "socket");
  lua_pushcfunction(L, &OpenNamespace);
  lua_setfield(L, -2, "CS");
  lua_setfield(L, LUA_REGISTRYINDEX, "embla_builtins");

  for (const char* name : {"LuaIndexs", "LuaNewIndexs", "LuaClassIndexs", "LuaClassNewIndexs"}) {
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, name);
  }
  lua_pushthread(L);
  lua_setfield(L, LUA_REGISTRYINDEX, "embla_main_thread");
  lua_getglobal(L, "CS");
  lua_setfield(L, LUA_REGISTRYINDEX, "embla_namespace");

  current = this;
}

// A fresh hold on each call: a table kept here would hold the environment, and the environment
// would never be closed.
Ref<LuaTable> LuaEnv::Global() const {
  LuaEnv& self = const_cast<LuaEnv&>(*this);
  const std::lock_guard lock(self.lock_);
  lua_pushglobaltable(state_);
  return New<LuaTable>(self, luaL_ref(state_, LUA_REGISTRYINDEX));
}

// Only the last hold on the environment goes here, so no bridge or table of it is left. The
// finalisers that run while the state closes drop the host objects that Lua held; the translator
// goes after them.
LuaEnv::~LuaEnv() {
  const std::lock_guard lock(lock_);
  if (current == this) current = nullptr;
  lua_close(state_);
  delete translator_;
}

LuaEnv* CurrentEnv() { return current; }

std::vector<LuaValue> LuaEnv::DoString(const std::string& chunk, const std::string& chunkName,
                                       Ref<LuaTable> env) {
  const std::lock_guard lock(lock_);
  lua_State* L = state_;
  const int height = lua_gettop(L);
  // The handler lies below the chunk. The call replaces the chunk by its results, so from height 0
  // the handler is at 1 and three results are at 2 to 4.
  const int handler = NATIVE_CALL(kLibrary, load_error_func)(L, errorFuncRef_);
  if (NATIVE_CALL(kLibrary, emblaL_loadbuffer)(L, chunk.data(), chunk.size(), chunkName.c_str()) !=
      0) {
    RaiseError(L, height);
  }
  if (env) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, env->Reference());
    // The first upvalue of a loaded chunk is _ENV, so this gives the chunk its own globals. On
    // success lua_setupvalue pops the table; on failure it is left and dropped here.
    if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
  }
  if (lua_pcall(L, 0, LUA_MULTRET, handler) != 0) RaiseError(L, height);
  std::vector<LuaValue> results;
  try {
    for (int i = handler + 1; i <= lua_gettop(L); ++i) {
      results.push_back(Convert<LuaValue>::Check(L, i));
    }
  } catch (...) {
    lua_settop(L, height);
    throw;
  }
  lua_settop(L, height);
  return results;
}

void LuaEnv::AddLoader(CustomLoader loader) { customLoaders_.push_back(std::move(loader)); }

void LuaEnv::Tick() {
  const std::lock_guard lock(lock_);
  std::vector<int> released;
  {
    const std::lock_guard queue(queueLock_);
    // The swap keeps the queue lock brief; a reference queued while these are dropped waits for
    // the next tick.
    released.swap(refQueue_);
  }
  for (const int reference : released) translator_->Unreference(reference);
  translator_->CheckHeldObjects(max_check_per_tick);
}

void LuaEnv::QueueRelease(int reference) {
  const std::lock_guard queue(queueLock_);
  refQueue_.push_back(reference);
}

void LuaEnv::Release(int reference) {
  // Does not wait: a thread that finds the state busy queues the reference for the next Tick, so a
  // bridge can be destroyed on another thread without blocking here.
  std::unique_lock lock(lock_, std::try_to_lock);
  if (lock.owns_lock()) {
    translator_->Unreference(reference);
  } else {
    QueueRelease(reference);
  }
}

void LuaEnv::SetResourceReader(
    std::function<std::optional<std::string>(const std::string&)> reader) {
  TheHooks().resources = std::move(reader);
}

void LuaEnv::SetStreamingAssetsFolder(std::string folder) {
  TheHooks().streamingAssets = std::move(folder);
}

void LuaEnv::SetPrintSink(std::function<void(const std::string&)> sink) {
  TheHooks().print = std::move(sink);
}

void LuaEnv::RaiseError(lua_State* L, int height) {
  // Taken before the stack is cut, while the error value is on top. A host exception that crossed
  // Lua is thrown again as itself; any other error becomes a LuaException with its text.
  const std::exception_ptr failure = Translator::Of(L).ToFailure(L, -1);
  std::string message = "Unknown Lua Error";
  const int type = lua_type(L, -1);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    message = lua_tostring(L, -1);
  } else if (luaL_getmetafield(L, -1, "__tostring") != LUA_TNIL) {
    // luaL_getmetafield pushed the metamethod, so the error value is at -1 again only after this
    // pop. A value without __tostring, such as a plain table, keeps the default message.
    lua_pop(L, 1);
    message = luaL_tolstring(L, -1, nullptr);
  }
  lua_settop(L, height);
  if (failure) std::rethrow_exception(failure);
  throw LuaException(message);
}

// From height 3 the handler goes to slot 4 and the function to slot 5; the caller pushes the
// arguments above them.
LuaCall::LuaCall(LuaEnv& env, int functionReference)
    : lock_(env.luaLock()), L_(env.State()), height_(lua_gettop(L_)), handler_(height_ + 1) {
  // What the native pcall_prepare does, on this hot road without its indirect call, and with a
  // handler that is a light function, pushed without a lookup.
  lua_pushcfunction(L_, &AddTraceback);
  lua_rawgeti(L_, LUA_REGISTRYINDEX, functionReference);
}

// Drops the handler and what is left of the results while the lock is still held, since members
// are destroyed after this body.
LuaCall::~LuaCall() { lua_settop(L_, height_); }

void LuaCall::Fail() { LuaEnv::RaiseError(L_, height_); }

}  // namespace Embla
