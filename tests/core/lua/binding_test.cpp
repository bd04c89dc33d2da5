/*
 * Checks the bridge between Lua scripts and host classes, using the classes of the sample library.
 * Lua chunks make most of their checks themselves with assert, while C++ looks at what only the
 * host can see: exception types, object counts and values read back through Global(). LuaTest
 * supplies the environment and the helpers that run a chunk or return its failure text. The later
 * tests turn to lifetime, where references held by either side decide when objects, functions and
 * the environment itself are freed.
 */
#include <gmock/gmock.h>

#include <thread>

#include "base/native_library.h"
#include "core/lua/delegate_bridge.h"
#include "core/lua/lua_table.h"
#include "lua_fixture.h"
#include "sample/sample.h"
#include "support/fresh_process.h"
#include "support/hotfix_coverage.h"

using testing::HasSubstr;

// The counter carries its value through the chunk: 3 becomes 5, then 7, and a text argument only
// appends the 7. Writing 20 to Doubled stores 10. With value set to 9, dividing by 4 gives
// quotient 2 and remainder 1 after the returned flag.
TEST_F(LuaTest, ScriptsReachOperationsFieldsAndTypesByReflection) {
  Run(R"(
    local Counter = CS.Sample.Counter
    local c = Counter(3)
    assert(c:Add(2) == 5, "one argument")
    assert(c:Add(1, 1) == 7, "two arguments pick the other overload")
    assert(c:Add("n") == "n7", "a text picks the third")
    assert(Counter.Twice(4) == 8, "static")
    assert(c.Doubled == 14, "property read")
    c.Doubled = 20
    assert(c.value == 10, "property write and field read")
    c.value = 9
    local ok, q, r = c:Divide(4)
    assert(ok and q == 2 and r == 1, "out parameters are further results")
    assert(CS.Sample.Colour.Green == 2 and c:Paint(CS.Sample.Colour.Red) == 1, "enumerations")
    assert(Counter.Mode.Loud == 3, "an enumeration inside a class is reached through it")
    assert(rawequal(c:Self(), c), "the same object is the same value")
    assert(not rawequal(c:Fresh(), c))
    assert(c:CallBack(function(x) return x + 1 end, 41) == 42, "callbacks")
    assert(typeof(Counter).FullName == "Sample.Counter")
    assert(c.Secret == nil, "private members stay hidden")
  )");
}

// Remove receives the Lua function anew, so it works only if the same function compares equal to
// the one added. Otherwise the second Add would leave two entries in seen.
TEST_F(LuaTest, EventsTakeLuaFunctionsAndKnowThemAgain) {
  Run(R"(
    local c = CS.Sample.Counter()
    local seen = {}
    local function listen(v) seen[#seen + 1] = v end
    c.Changed:Add(listen)
    c:Add(2)
    c.Changed:Remove(listen)
    c:Add(3)
    assert(#seen == 1 and seen[1] == 2, "removal finds the same function")
  )");
}

TEST_F(LuaTest, BadCallsAreLuaErrorsThatLeaveTheStackAndTheLock) {
  struct Case {
    const char* chunk;
    const char* failure;
  };
  // The cases run one after another in the same environment, so whatever a failure left behind
  // would disturb the next one. The value 2^63 is one above the largest 64-bit integer. The last
  // two cases read the name first, to show that a looked-up type or namespace still cannot be
  // assigned to.
  const Case cases[] = {
      {"CS.Sample.Counter.Add(nil, 1)", "Sample.Counter expected, got nil"},
      {"CS.Sample.Counter.Add({}, 1)", "Sample.Counter expected, got table"},
      {"CS.Sample.Counter.Add(CS.Sample.Plain(), 1)", "Sample.Counter expected, got Sample.Plain"},
      {"CS.Sample.Counter():Small(300)", "number out of range"},
      {"CS.Sample.Counter():Small(1.5)", "no integer representation"},
      {"CS.Sample.Counter():Small(2^63)", "number out of range"},
      {"CS.Sample.Counter():Divide()", "number expected, got no value"},
      {"CS.Sample.Counter():Add(true)", "to 'Sample.Counter.Add' (number expected, got boolean)"},
      {"CS.Sample.Counter():Add(1, 2, 3, 4)", "no overload of 'Sample.Counter.Add'"},
      {"CS.Sample.Counter():Divide(0)", "division by zero"},
      {"local c = CS.Sample.Counter() c:Kill() c:Add(1)", "use of a destroyed Sample.Counter"},
      {"error({})", "Unknown Lua Error"},
      {"error(setmetatable({}, {__tostring = function() return 'told' end}))", "told"},
      {"local x = = 1", "unexpected symbol"},
      {"CS.Sample.Counter().value = 'x'",
       "to 'Sample.Counter.value' (number expected, got string)"},
      {"CS.Sample.Counter().Changed:Add(5)", "(function expected, got number)"},
      {"CS.Sample.Counter('x')", "to 'Sample.Counter' (number expected, got string)"},
      {"CS.Sample.Nothing.At.All()", "No such type: Sample.Nothing.At.All"},
      {"CS.Sample.Counter.Secret = 1", "has no writable member 'Secret'"},
      {"local _ = CS.Sample.Counter CS.Sample.Counter = 1", "No such type: Sample.Counter"},
      {"local _ = CS.Nowhere.At CS.Nowhere.At = 1", "No such type: Nowhere.At"},
  };
  for (const Case& c : cases) EXPECT_THAT(FailureOf(c.chunk), HasSubstr(c.failure)) << c.chunk;
}

TEST_F(LuaTest, AChunkGivesBackItsValuesFunctionsIncluded) {
  // The nil in fifth place must keep its position and not end the list.
  const auto results = env->DoString("return 1, 'a', {}, print, nil, 2.5");
  ASSERT_EQ(results.size(), 6u);
  EXPECT_EQ(std::get<std::int64_t>(results[0]), 1);
  EXPECT_EQ(std::get<std::string>(results[1]), "a");
  EXPECT_TRUE(std::get<Ref<Embla::LuaTable>>(results[2]));
  EXPECT_TRUE(std::get<Ref<Object>>(results[3]).As<Embla::DelegateBridge>());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(results[4]));
  EXPECT_EQ(std::get<double>(results[5]), 2.5);
  // A function that went out to the host comes back as the original Lua function, not as a wrapper
  // around it.
  env->Global()->Set("again", results[3]);
  Run("assert(again == print)");
}

TEST_F(LuaTest, AHostFailureComesBackAsItself) {
  // The host's exception crosses the Lua call and arrives with its own type, while an error raised
  // by a script becomes a LuaException.
  EXPECT_THROW(env->DoString("CS.Sample.Counter():Divide(0)"), ArgumentError);
  EXPECT_THROW(env->DoString("error('plain')"), Embla::LuaException);
}

TEST_F(LuaTest, CoroutinesCallTheHostAndKeepCallbacksBeyondTheirEnd) {
  // The callback is handed over while the coroutine runs, and the coroutine is then finished,
  // dropped and collected. A callback tied to the coroutine's own state would be left without one.
  Run(R"(
    keeper = CS.Sample.Counter(1)
    local co = coroutine.create(function()
      local inner = keeper:Fresh()
      coroutine.yield(inner:Add(1))
      keeper:CallBack(function(x) keeper.value = x return x end, 77)
    end)
    assert(select(2, coroutine.resume(co)) == 2)
    coroutine.resume(co)
    assert(coroutine.status(co) == "dead")
    co = nil
    collectgarbage()
  )");
  const auto keeper = env->Global()->Get<Ref<Sample::Counter>>("keeper");
  // Reset first, so that the 77 below can only come from calling the kept callback now.
  keeper->value = 0;
  keeper->kept();
  EXPECT_EQ(keeper->value, 77);
}

// Every overload has a numbered slot, and a hotfix by name fills them all, so one function answers
// for one and for two arguments. The constructor's hotfix finds value already set to 1 and raises
// it to 1001.
TEST_F(LuaTest, HotfixesReplaceEveryOverloadAndCanBeTakenBack) {
  Run(R"(
    local Counter = CS.Sample.Counter
    embla.hotfix(Counter, "Add", function(self, a, b) return 100 end)
    local c = Counter()
    assert(c:Add(1) == 100 and c:Add(1, 2) == 100, "slots 0 and 1")
    assert(embla.access(Counter, "__Hotfix2_Add") ~= nil, "slot 2")
    embla.hotfix(Counter, "Add", nil)
    assert(c:Add(1) == 1, "the body runs again")
    assert(not pcall(embla.hotfix, Counter, "NoSuchOperation", print), "a missing slot 0 raises")
    embla.hotfix(Counter, "Twice", function(v) return -v end)
    assert(Counter.Twice(3) == -3, "static operations")
    embla.hotfix(Counter, "Divide", function(self, d, q, r) return false, 5, 6 end)
    local ok, q, r = c:Divide(1)
    assert(ok == false and q == 5 and r == 6, "out parameters written back")
    embla.hotfix(Counter, ".ctor", function(self) self.value = self.value + 1000 end)
    assert(Counter(1).value == 1001, "a constructor's hotfix sees the field values")
    embla.hotfix(Counter, ".ctor", nil)
    assert(c.Secret == nil or c:Secret() == 42, "hotfix opened the private members")
  )");
  // With the constructor's hotfix taken back, an object made from C++ gets its plain value as
  // well.
  EXPECT_EQ(New<Sample::Counter>(1)->value, 1);
}

TEST_F(LuaTest, AHotfixMayClearItselfWhileItRunsAndEndlessRecursionIsAnError) {
  // The hotfix clears its own slot and forces a collection while it is still running, so the call
  // itself must keep the function alive. The first Add gives 2 * 10 = 20 and the second runs the
  // original body. The last hotfix calls the operation it replaces and so enters itself again
  // without end.
  Run(R"(
    local Counter = CS.Sample.Counter
    embla.hotfix(Counter, "Add", function(self, a)
      embla.hotfix(Counter, "Add", nil)
      collectgarbage()
      return a * 10
    end)
    local c = Counter()
    assert(c:Add(2) == 20)
    assert(c:Add(2) == 2)
    embla.hotfix(Counter, "Add", function(self, a) return self:Add(a) end)
  )");
  EXPECT_THAT(FailureOf("CS.Sample.Counter():Add(1)"), HasSubstr("stack overflow"));
  // The recursive hotfix has to go before the host calls Add, because hooks also apply to calls
  // from C++.
  Run(R"(embla.hotfix(CS.Sample.Counter, "Add", nil))");
  auto counter = New<Sample::Counter>();
  EXPECT_EQ(counter->Add(4), 4);
}

TEST_F(LuaTest, ObjectsAndFunctionsThatEitherSideDropsAreFreed) {
  const int before = Sample::Counter::alive;
  // Lua runs an object's finalizer in one collection and frees its memory in a later one, hence
  // the two collections here and below.
  Run(R"(
    for i = 1, 100 do CS.Sample.Counter():Add(i) end
    collectgarbage()
    collectgarbage()
  )");
  EXPECT_EQ(Sample::Counter::alive, before);

  auto counter = New<Sample::Counter>();
  env->Global()->Set("held", counter);
  // The keys of watch are weak, so an entry disappears once nothing else refers to its function.
  Run(R"(
    watch = setmetatable({}, {__mode = "k"})
    held:CallBack(function(x) return x end, 1)
    for f in pairs(debug.getregistry()) do end
  )");
  Run("local f = function(x) return x end watch[f] = true held:CallBack(f, 2)");
  // The order matters: the host drops its callback, the tick runs, and only then does Lua collect.
  // The function stays in watch as long as anything on either side still holds it.
  counter->kept = nullptr;
  env->Tick();
  Run(R"(
    collectgarbage() collectgarbage()
    assert(next(watch) == nil, "the host let go of the function")
  )");
}

TEST(LuaEnvLifetime, AnEnvironmentIsClosedWhenTheLastHoldGoes) {
  std::vector<std::string> printed;
  Embla::LuaEnv::SetPrintSink([&](const std::string& line) { printed.push_back(line); });
  {
    // The block ends the only lasting hold on the environment. Closing the state runs the
    // finalizer of guard, which prints through the sink.
    const Ref<Embla::LuaEnv> env = New<Embla::LuaEnv>();
    env->DoString("guard = setmetatable({}, { __gc = function() print('closed') end })");
    env->Global()->Set("number", 1);
  }
  // The sink refers to the local list, so it must be removed before the list goes out of scope.
  Embla::LuaEnv::SetPrintSink(nullptr);
  EXPECT_THAT(printed, testing::ElementsAre("LUA: closed"));
}

TEST(LuaEnvLifetime, AnyOfItsFunctionsOrTablesHoldsAnEnvironmentOpen) {
  const int before = Sample::Counter::alive;
  auto own = New<Embla::LuaEnv>();
  // The counter made here is held only by Lua, so the number of living counters tells whether the
  // state is still open.
  own->DoString("held = CS.Sample.Counter(4) kept = {x = 3} function twice(x) return 2 * x end");
  auto twice = own->Global()->Get<Callback<int(int)>>("twice");
  auto kept = own->Global()->Get<Ref<Embla::LuaTable>>("kept");

  // From here only the function and the table hold the environment. They are dropped one at a time
  // to show that either is enough.
  own = nullptr;
  EXPECT_EQ(twice(21), 42);
  EXPECT_EQ(kept->Get<int>("x"), 3);
  EXPECT_EQ(Sample::Counter::alive, before + 1) << "what Lua holds lives with it";
  kept = nullptr;
  EXPECT_EQ(twice(1), 2) << "one function of it is enough";
  EXPECT_EQ(Sample::Counter::alive, before + 1);
  twice = nullptr;
  EXPECT_EQ(Sample::Counter::alive, before) << "the last hold gone, the state is closed";
}

// Of 30 destroyed objects the first tick releases 20 and leaves 10, and the second releases those.
// This spreads the work of a large clean-up over several ticks.
TEST_F(LuaTest, TheTickLetsGoOfDestroyedObjectsTwentyAtATime) {
  std::vector<Ref<Sample::Counter>> counters;
  counters.reserve(30);
  for (int i = 0; i < 30; ++i) counters.push_back(New<Sample::Counter>());
  env->Global()->Set("list", counters);
  for (const auto& counter : counters) counter->Kill();
  env->Tick();
  EXPECT_EQ(env->Types().HeldObjects(), 10u);
  env->Tick();
  EXPECT_EQ(env->Types().HeldObjects(), 0u);
  // The script's own list still has the value after the release, and using it must remain a clear
  // error.
  EXPECT_THAT(FailureOf("list[1]:Add(1)"), HasSubstr("use of a destroyed Sample.Counter"));
}

TEST_F(LuaTest, PrintWritesOneLogLine) {
  Run("print(1, 'a')");
  EXPECT_THAT(printed, testing::ElementsAre("LUA: 1\ta"));
}

TEST_F(LuaTest, TypedReadsOfGlobals) {
  Run("number = 5 text = 'x' function twice(v) return v * 2 end");
  const Ref<Embla::LuaTable> global = env->Global();
  EXPECT_EQ(global->Get<int>("number"), 5);
  EXPECT_EQ(global->Get<std::string>("text"), "x");
  EXPECT_EQ(global->Get<Callback<int(int)>>("twice")(21), 42);
  // Reading the same function twice gives equal callbacks, which lets a host compare or remove
  // them.
  EXPECT_EQ(global->Get<Callback<int(int)>>("twice"), global->Get<Callback<int(int)>>("twice"));
  // A missing global reads as null where an object is asked for, but a plain number has no such
  // value, so the read throws.
  EXPECT_FALSE(global->Get<Ref<Sample::Counter>>("missing"));
  EXPECT_THAT([&] { global->Get<int>("missing"); },
              testing::ThrowsMessage<InvalidCastError>(HasSubstr("can not assign nil to int")));
}

// The record is copied in each direction: level 4 comes back as 8, and passing that copy in again
// gives 16. Read as a host record, core carries its function along, so level 2 gives 2 + 40 = 42.
TEST_F(LuaTest, PlainRecordsAreTablesOfTheirMembers) {
  Run(R"(
    local c = CS.Sample.Counter()
    local changed = c:Configure({level = 4, name = "farm", twice = function(v) return v * 2 end})
    assert(changed.level == 8 and changed.name == "farm", "a table in, a copy out")
    assert(c:Configure(changed).level == 16, "the copy goes back in")
    assert(c:Configure({}).level == 1, "a missing member keeps its default")
    assert(not pcall(c.Configure, c, {level = "high"}), "a member of the wrong type is an error")
    core = {level = 2, twice = function(v) return v + 40 end}
  )");
  const auto settings = env->Global()->Get<Sample::Settings>("core");
  EXPECT_EQ(settings.twice(settings.level), 42);
  EXPECT_THAT(
      [&] { env->Global()->Get<Sample::Settings>("missing"); },
      testing::ThrowsMessage<InvalidCastError>(HasSubstr("can not assign nil to Sample.Settings")));
}

TEST_F(LuaTest, CustomLoadersComeAfterTheBuiltinsAndNameTheirChunks) {
  // The loader declines a name by returning nothing, which lets the search go on. It may also
  // rewrite the path it was given, and the new text then becomes the chunk's name, shown by Lua
  // with a leading @.
  env->AddLoader([](std::string& path) -> std::optional<Bytes> {
    if (path != "game/answer") return std::nullopt;
    path = "lua#answer";
    return ToBytes("return debug.getinfo(1, 'S').source");
  });
  Run(R"(assert(require("game/answer") == "@lua#answer"))");
  // The error gathers the reply of each place that was searched, so a missing module shows where
  // it was looked for.
  const std::string failure = FailureOf("require('nowhere')");
  EXPECT_THAT(failure, HasSubstr("no such builtin lib 'nowhere'"));
  EXPECT_THAT(failure, HasSubstr("no such file 'nowhere' in CustomLoaders!"));
  EXPECT_THAT(failure, HasSubstr("no such resource 'nowhere'"));
  EXPECT_THAT(failure, HasSubstr("in streamingAssetsPath!"));
  Run("assert(require('socket.core').gettime() > 0)");
}

// Seen as a plain Object, the counter no longer offers Add. The derived object answers 6 through
// its override and 5 through base.
TEST_F(LuaTest, FenvCastAndBase) {
  Run(R"(
    local function f() return x end
    setfenv(f, {x = 3})
    assert(f() == 3 and getfenv(f).x == 3)
    local c = CS.Sample.Counter(2)
    local plain = cast(c, CS.Object)
    assert(plain.Add == nil)
    local derived = CS.Sample.Derived()
    assert(derived:Value() == 6 and base(derived):Value() == 5, "base skips the override")
  )");
}

// Both ways out of the hook: a body that runs although its slot is filled, and an operation kept
// from scripts, which has no slot at all. A routine's hook runs at the call, before its steps.
TEST_F(LuaTest, TheCoverageCheckFindsOperationsWithoutTheirHook) {
  // The prefix limits the walk to the sample types. The match is exact, so a finding too many
  // fails the test just like a missing one.
  EXPECT_THAT(OperationsWithoutHook(*env, "Sample."),
              testing::UnorderedElementsAre(
                  "Sample.Counter.__Hotfix0_Kill", "Sample.Counter.__Hotfix0_IsAlive",
                  "Sample.Counter.__Hotfix0_Secret", "Sample.HalfHooked.__Hotfix0_Forgotten",
                  "Sample.HalfHooked.Kept: no slot"));
}

TEST(LuaEnvironment, RefusesABindingLibraryOfAnotherVersion) {
  // Needs a process of its own, since a library already loaded or substituted here would affect
  // the other tests. The substitute must be in place before the first environment is made.
  InFreshProcess([] {
    NativeLibraries::Substitute("embla", OLD_EMBLA);
    EXPECT_THAT([] { New<Embla::LuaEnv>(); },
                testing::ThrowsMessage<InvalidProgramError>(
                    testing::StrEq("wrong lib version expect:105 but got:104")));
  });
}

TEST_F(LuaTest, TheGenericCallPassesArgumentsOneByOne) {
  Run("function add(a, b) return a + b end function nothing() end");
  // Looking up the global pushes it on the Lua stack and the bridge is made from the top entry, so
  // the pop leaves the stack as it was.
  const auto bridge = [&](const char* name) {
    lua_getglobal(env->State(), name);
    Ref<Embla::DelegateBridge> made = Embla::BridgeOf(env->State(), -1);
    lua_pop(env->State(), 1);
    return made;
  };
  const Ref<Embla::DelegateBridge> add = bridge("add");
  // The calls form one session and must come in this order: start, the arguments from left to
  // right, Invoke with the number of results wanted, and the end that fetches the result.
  add->InvokeSessionStart();
  add->InParam(40);
  add->InParam(2);
  add->Invoke(1);
  EXPECT_EQ(add->InvokeSessionEndWithResult<int>(), 42);

  const Ref<Embla::DelegateBridge> nothing = bridge("nothing");
  nothing->InvokeSessionStart();
  // No result is requested, so asking for one at the end throws.
  nothing->Invoke(0);
  EXPECT_THAT([&] { nothing->InvokeSessionEndWithResult<int>(); },
              testing::ThrowsMessage<Embla::LuaException>(testing::StrEq("no result!")));
  // A simple chunk still runs, so the failed session has not left the environment unusable.
  EXPECT_THAT(FailureOf("return 1"), testing::Eq("(no failure)"));
}
