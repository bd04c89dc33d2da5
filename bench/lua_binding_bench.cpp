// Compares the generated binding with a hand-written one on luaL_checkudata, whose __index serves
// both methods and fields, and prints each ratio beside its aim.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cstring>
#include <string>

#include "core/lua/delegate_bridge.h"
#include "core/lua/lua_env.h"
#include "core/lua/lua_table.h"
#include "sample/bench_types.h"
#include "support/ratios.h"

namespace {

// The count goes into the Lua loops through fmt::format and also bounds the C++ loops, so both
// sides of every ratio make the same number of calls per iteration.
constexpr int kCallsPerRun = 1000;

struct HandPoint {
  int x = 7;
};

int HandGet(lua_State* L) {
  auto* point = static_cast<HandPoint*>(luaL_checkudata(L, 1, "HandPoint"));
  lua_pushinteger(L, point->x);
  return 1;
}

// Every call allocates a new userdata for the collector to reclaim. That is the cost handFresh
// shows beside ourHeld, whose Self returns the object Lua already has.
int HandClone(lua_State* L) {
  const auto* point = static_cast<HandPoint*>(luaL_checkudata(L, 1, "HandPoint"));
  auto* copy = static_cast<HandPoint*>(lua_newuserdatauv(L, sizeof(HandPoint), 0));
  *copy = *point;
  // Without this metatable the copy would fail luaL_checkudata and have no __index.
  luaL_setmetatable(L, "HandPoint");
  return 1;
}

// Because __index is a function here, Lua calls it for h.x and h:Get() alike. A method call
// therefore checks the userdata twice, once here and once in HandGet, while a field read checks it
// once. An unknown key gives nil.
int HandIndex(lua_State* L) {
  auto* point = static_cast<HandPoint*>(luaL_checkudata(L, 1, "HandPoint"));
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "x") == 0) {
    lua_pushinteger(L, point->x);
  } else if (std::strcmp(key, "Get") == 0) {
    lua_pushcfunction(L, &HandGet);
  } else if (std::strcmp(key, "Clone") == 0) {
    lua_pushcfunction(L, &HandClone);
  } else {
    lua_pushnil(L);
  }
  return 1;
}

// Holds the Lua state with one object of each kind, "ours" and "hand", and the loops that use
// them. Each loop first copies its global into a local, so that the repeated part measures member
// access and not global lookup.
struct World {
  Ref<Embla::LuaEnv> env = New<Embla::LuaEnv>();
  Ref<BenchSample::Point> point = New<BenchSample::Point>();

  World() {
    lua_State* L = env->State();
    luaL_newmetatable(L, "HandPoint");
    lua_pushcfunction(L, &HandIndex);
    lua_setfield(L, -2, "__index");
    // lua_setfield has already popped the function; this pops the metatable, which stays in the
    // registry under "HandPoint" for luaL_setmetatable to find.
    lua_pop(L, 1);
    auto* hand = static_cast<HandPoint*>(lua_newuserdatauv(L, sizeof(HandPoint), 0));
    *hand = HandPoint{};
    luaL_setmetatable(L, "HandPoint");
    lua_setglobal(L, "hand");
    env->Global()->Set("ours", point);
    env->DoString(fmt::format(R"(
      function ourCall() local o = ours for i = 1, {0} do o:Get() end end
      function handCall() local h = hand for i = 1, {0} do h:Get() end end
      function ourField() local o, s = ours, 0 for i = 1, {0} do s = s + o.value end end
      function handField() local h, s = hand, 0 for i = 1, {0} do s = s + h.x end end
      function ourHeld() local o = ours for i = 1, {0} do o:Self() end end
      function handFresh() local h = hand for i = 1, {0} do h:Clone() end end
      function twice(v) return v * 2 end
    )",
                              kCallsPerRun));
  }
};

// Built on the first call and shared by all the benchmarks. It is never deleted, so no Lua state
// is torn down while the program exits.
World& TheWorld() {
  static World& world = *new World;
  return world;
}

// One iteration is a single lua_call into a loop of 1000, which spreads the cost of entering Lua
// thinly. The functions leave no results, so the stack keeps its height.
void RunLua(benchmark::State& state, const char* function) {
  World& world = TheWorld();
  lua_State* L = world.env->State();
  for (auto _ : state) {
    lua_getglobal(L, function);
    lua_call(L, 0, 0);
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}

void OurMemberCall(benchmark::State& state) { RunLua(state, "ourCall"); }
void HandMemberCall(benchmark::State& state) { RunLua(state, "handCall"); }
void OurFieldRead(benchmark::State& state) { RunLua(state, "ourField"); }
void HandFieldRead(benchmark::State& state) { RunLua(state, "handField"); }
void OurHeldObject(benchmark::State& state) { RunLua(state, "ourHeld"); }
void HandFreshUserdata(benchmark::State& state) { RunLua(state, "handFresh"); }

void OurCallbackCall(benchmark::State& state) {
  // Fetched once before the timing, so the loop measures calls alone and not the lookup by name.
  const auto twice = TheWorld().env->Global()->Get<Callback<int(int)>>("twice");
  int sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCallsPerRun; ++i) sum += twice(i);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}

void HandCallbackCall(benchmark::State& state) {
  lua_State* L = TheWorld().env->State();
  lua_getglobal(L, "twice");
  // luaL_ref pops the function and keeps it in the registry; each call below pushes it again,
  // because lua_pcall consumes it.
  const int reference = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_Integer sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCallsPerRun; ++i) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
      lua_pushinteger(L, i);
      // Whether it succeeds or fails, lua_pcall leaves one value here, the result or the error
      // message, so the single pop below balances the stack either way.
      if (lua_pcall(L, 1, 1, 0) != 0) state.SkipWithError("the call failed");
      sum += lua_tointeger(L, -1);
      lua_pop(L, 1);
    }
  }
  benchmark::DoNotOptimize(sum);
  luaL_unref(L, LUA_REGISTRYINDEX, reference);
  state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}

BENCHMARK(OurMemberCall);
BENCHMARK(HandMemberCall);
BENCHMARK(OurFieldRead);
BENCHMARK(HandFieldRead);
BENCHMARK(OurHeldObject);
BENCHMARK(HandFreshUserdata);
BENCHMARK(OurCallbackCall);
BENCHMARK(HandCallbackCall);

}  // namespace

int main(int argc, char** argv) {
  // The names must match the registered benchmarks. An aim of 0.8 asks our call to take at most
  // four fifths of the hand-written one's time; 1.5 lets the callback take half as long again.
  Bench::RunAndPrintRatios(
      argc, argv,
      {{"OurMemberCall", "HandMemberCall", 0.8, "member call / hand-written"},
       {"OurFieldRead", "HandFieldRead", 0.8, "field read / hand-written"},
       {"OurHeldObject", "HandFreshUserdata", 0.5, "object Lua holds / fresh userdata"},
       {"OurCallbackCall", "HandCallbackCall", 1.5, "host call of a Lua callback / hand-written"}});
}
