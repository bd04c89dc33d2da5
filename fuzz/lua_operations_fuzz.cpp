// Scripts calling the shell's reflected operations with hostile arguments: every public
// operation, constructor and member that the registry offers Lua, called through the script
// namespace as a game script would, with numbers, texts, tables, functions and the objects that
// earlier calls gave. A call may fail with a Lua error; nothing else. Each input then gives the
// engine a frame, so that timers and callbacks run too.
//
// Starting other programs is held back: the process calls are answered with a refusal, so that
// a call that would start one goes down its failure path instead. Quitting only sets the flag
// that nobody here reads. The fuzzing script runs this in a sandbox whose network is loopback
// only and whose files are read-only outside the scratch folder.

#include <spawn.h>
#include <unistd.h>

#include <fmt/core.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>

#include "base/native_library.h"
#include "core/lua/lua_api.h"
#include "core/lua/lua_env.h"
#include "fuzz_engine.h"
#include "fuzz_input.h"
#include "reflect/registry.h"

// ---- Process starts, held back ----

#define HELD_BACK extern "C" __attribute__((visibility("default")))

HELD_BACK int posix_spawn(pid_t*, const char*, const posix_spawn_file_actions_t*,
                          const posix_spawnattr_t*, char* const[], char* const[]) {
  return EPERM;
}
HELD_BACK int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                           const posix_spawnattr_t*, char* const[], char* const[]) {
  return EPERM;
}
HELD_BACK pid_t fork() {
  errno = EPERM;
  return -1;
}
HELD_BACK int execve(const char*, char* const[], char* const[]) {
  errno = EPERM;
  return -1;
}
HELD_BACK int execv(const char*, char* const[]) {
  errno = EPERM;
  return -1;
}
HELD_BACK int execvp(const char*, char* const[]) {
  errno = EPERM;
  return -1;
}
HELD_BACK int system(const char*) { return -1; }
HELD_BACK FILE* popen(const char*, const char*) {
  errno = EPERM;
  return nullptr;
}

namespace {

// The operations, as the script below reads them: {type, name, kind, static}.
std::string OperationTable() {
  std::string table = "return {";
  const auto add = [&](const Reflect::Type& type, const char* name, const char* kind,
                       bool isStatic) {
    table += fmt::format("{{'{}','{}','{}',{}}},", type.name, name, kind, isStatic);
  };
  for (const Reflect::Type* type : Reflect::AllTypes()) {
    if (type->isEnum) continue;
    for (const Reflect::Method& method : type->methods) {
      if (method.isPublic && method.call) add(*type, method.name, "call", method.isStatic);
    }
    if (!type->constructors.empty()) add(*type, "", "new", true);
    for (const Reflect::Field& field : type->fields) {
      if (!field.isPublic) continue;
      if (field.get) add(*type, field.name, "get", field.isStatic);
      if (field.set) add(*type, field.name, "set", field.isStatic);
    }
  }
  return table + "}";
}

// Reads its choices from `fuzz_byte` and `fuzz_piece`, which give 0 and "" past the input's end.
constexpr const char* kDriver = R"lua(
local operations, byte, piece = ...
-- FARM_FUZZ_TRACE=1 names each call on stderr, to read what an input does.
local trace = os.getenv("FARM_FUZZ_TRACE") and function(...) io.stderr:write(table.concat({...}, " "), "\n") end
local pool = {}
local values = { 0, 1, -1, 255, 65536, 2147483647, -2147483648, math.maxinteger,
                 math.mininteger, 0.5, -1e308, math.huge, -math.huge, 0 / 0 }
local function number()
  local value = 0
  for _ = 1, 4 do value = value * 256 + byte() end
  return value - 2147483648
end
local function class(name)
  local found = CS
  for part in name:gmatch("[^.]+") do found = found[part] end
  return found
end
local argument
function argument(depth)
  local kind = byte() % 12
  if kind == 0 then return nil
  elseif kind == 1 then return byte() % 2 == 1
  elseif kind == 2 then return values[byte() % #values + 1]
  elseif kind == 3 then return number()
  elseif kind <= 5 then return piece()
  elseif kind <= 7 then return pool[byte() % (#pool + 1)]
  elseif kind == 8 or kind == 9 then
    local list = {}
    if depth < 3 then
      for i = 1, byte() % 4 do
        if kind == 8 then list[i] = argument(depth + 1) else list[piece()] = argument(depth + 1) end
      end
    end
    return list
  elseif kind == 10 then
    local answer = argument(depth + 1)
    return function() return answer end
  else
    return function() error("a callback that fails") end
  end
end
local function keep(ok, ...)
  if not ok then return end
  for i = 1, select("#", ...) do
    local value = select(i, ...)
    if value ~= nil and #pool < 64 then pool[#pool + 1] = value end
  end
end
for _ = 1, 12 do
  local index = (byte() * 256 + byte()) % #operations + 1
  local type, name, kind, static = table.unpack(operations[index])
  local count = byte() % 6
  local arguments = {}
  for i = 1, count do arguments[i] = argument(0) end
  if trace then trace(kind, type, name, count) end
  keep(pcall(function()
    local cls = class(type)
    local self = cls
    if not static then
      self = pool[byte() % (#pool + 1)]
      if self == nil or byte() % 2 == 0 then self = cls() end
    end
    if kind == "new" then return cls(table.unpack(arguments, 1, count)) end
    if kind == "get" then return self[name] end
    if kind == "set" then self[name] = arguments[1]; return end
    if static then return cls[name](table.unpack(arguments, 1, count)) end
    return self[name](self, table.unpack(arguments, 1, count))
  end))
end
)lua";

FuzzInput* current = nullptr;

int Byte(lua_State* L) {
  lua_pushinteger(L, current ? current->Byte() : 0);
  return 1;
}

int Piece(lua_State* L) {
  const std::string piece = current ? current->Piece(48) : std::string();
  lua_pushlstring(L, piece.data(), piece.size());
  return 1;
}

// One environment for the whole run, as the game has: a fresh one per input costs more than the
// calls, and what a script hands to a long-lived object would keep every one of them alive.
Embla::LuaEnv& Env() {
  static Embla::LuaEnv* env = [] {
    FuzzEngine& engine = FuzzEngine::Get();
    NativeLibraries::SetHost({.dataFolder = engine.Scratch() + "/data"});
    Embla::LuaEnv::SetPrintSink([](const std::string&) {});
    Ref<Embla::LuaEnv> made = New<Embla::LuaEnv>();
    made->DoString("os.exit = function() error('no quitting here') end");
    made->DoString("fuzz_operations = (function() " + OperationTable() + " end)()");
    made->DoString(std::string("fuzz_driver = function(...) ") + kDriver + " end");
    return made.Release();
  }();
  return *env;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Embla::LuaEnv& env = Env();
  FuzzInput input(data, size);
  current = &input;
  {
    lua_State* L = env.State();
    const std::lock_guard lock(env.luaLock());
    lua_getglobal(L, "fuzz_driver");
    lua_getglobal(L, "fuzz_operations");
    lua_pushcfunction(L, &Byte);
    lua_pushcfunction(L, &Piece);
    // A failure here is a Lua error that a script's caller would see, which is allowed.
    if (lua_pcall(L, 3, 0, 0) != 0) lua_pop(L, 1);
  }
  current = nullptr;
  FuzzEngine::Get().Step();
  env.Tick();
  return 0;
}
