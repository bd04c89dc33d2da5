-- Routines from scripts: a wait of some seconds of game time, the routines that the shell's
-- operations give (held, yielded, started and replaced by a hotfix), and a routine that starts once.
local Time = CS.Engine.Time
local runner = CS.Engine.SceneObject.Create("Runner"):AddComponent("CoroutineRunner")

-- A wait object waits its seconds of game time; the frames in between do not resume the routine.
local waited
runner:StartCoroutine(function()
  local started = Time.GameTime()
  coroutine.yield(CS.Engine.SecondsWait(0.5))
  waited = Time.GameTime() - started
end)
drive.step(20, 1 / 60)
assert(waited == nil, "a third of a second is not half a second")
drive.wait(function() return waited ~= nil end, 5)
assert(waited >= 0.5 - 1e-6 and waited < 0.5 + 1.5 / 60, "waited half a second: " .. waited)

-- A routine that an operation gives is a handle: yielded from a script routine, it runs nested and
-- the script goes on once it has ended, here after the download's error callback.
local driver = CS.HttpDriver.One()
local errors = 0
local download = driver:AssetBundleRequest_IEnumerator("http://127.0.0.1:1/none.bundle", nil,
                                                       function() errors = errors + 1 end, 5)
assert(download ~= nil and errors == 0, "nothing runs before the routine starts")
local heard
runner:StartCoroutine(function()
  coroutine.yield(download)
  heard = errors
end)
drive.wait(function() return heard ~= nil end, 10)
assert(heard == 1, "the routine ended after its one error callback")

-- Starting takes the routine out of its handle: it runs once.
local ok, message = pcall(function() driver:StartRoutine(download) end)
assert(not ok and message:find("started already", 1, true), message)

-- Its hook runs at the call, with the object and the arguments; what the hotfix gives is the
-- routine, and a Lua function serves as one. A component starts it and tells when it is done.
local bundles = CS.AssetBundleManager.One()
local asked, steps = nil, 0
embla.hotfix(CS.AssetBundleManager, "_LoadAssetBundleAsync", function(self, kind, name)
  asked = {self = self, kind = kind, name = name}
  return function()
    steps = steps + 1
    coroutine.yield(CS.Engine.SecondsWait(0.25))
    steps = steps + 1
  end
end)
local replaced = bundles:_LoadAssetBundleAsync(CS.ABType.Hero, "hero_1")
assert(asked.self == bundles and asked.kind == CS.ABType.Hero and asked.name == "hero_1")
assert(steps == 0, "the routine's steps wait for its start")
local running = bundles:StartRoutine(replaced)
assert(steps == 1 and not running:IsDone(), "the first step runs at the start")
drive.wait(function() return running:IsDone() end, 5)
assert(steps == 2)

-- The work queue takes such a routine too.
CS.ActionQueue.One():AddAction(bundles:_LoadAssetBundleAsync(CS.ABType.Other, "other_1"))
assert(steps == 3 and asked.name == "other_1")
drive.wait(function() return steps == 4 end, 5)
embla.hotfix(CS.AssetBundleManager, "_LoadAssetBundleAsync", nil)

-- The desktop cache's routine has no hook, and scripts reach it all the same.
assert(type(CS.AssetBundleStandaloneHelper.AsynAssetBundleRequest) == "function")
