-- A phone build signs in and reaches the game; the game's own environment then replaces an
-- operation of the shell and starts an interval, and the main scene is loaded again. The start
-- screen comes back and runs to the game again in the same environment, and the hotfix, which
-- the new core component's start calls, the interval and an event listener all go on working.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local signIn = dofile(here .. "phone/sign_in.lua")
local function gameUp() return drive.active(signIn.canvas .. "/MainSceneView") end

drive.follow_clock()
signIn.pressThrough(60)
assert(gameUp(), "the game is up")

local host = CS.EmblaManager.One()
local function game(chunk) return host:DoString(chunk)[1] end
host:DoString([[
  reloadSeen = {debug = 0, ticks = 0}
  embla.hotfix(CS.FarmApplication, "CheckDebugApp", function(self)
    reloadSeen.debug = reloadSeen.debug + 1
    return false
  end)
  reloadInterval = CS.LuaInvokeManager.One():SetTimeOut(function()
    reloadSeen.ticks = reloadSeen.ticks + 1
  end, 1, 1)
  CS.EventManager.One():AddEventListener("reloadHeard", function(data) reloadSeen.heard = data end)
]])
drive.wait(function() return game("return reloadSeen.ticks") >= 2 end, 10)
local debugBefore = game("return reloadSeen.debug")

CS.Engine.Scene.LoadScene("MainScene")
drive.step(2)
assert(game("return reloadSeen.debug") > debugBefore,
       "the new core component's start runs the game's hotfix")
signIn.pressThrough(60)
assert(gameUp(), "the game is up again")

local ticks = game("return reloadSeen.ticks")
drive.wait(function() return game("return reloadSeen.ticks") >= ticks + 2 end, 10)
assert(CS.LuaInvokeManager.One():HasInvoke(game("return reloadInterval")), "the interval stays")
local calls = game("return reloadSeen.debug")
assert(CS.FarmApplication.One():CheckDebugApp() == false and game("return reloadSeen.debug") == calls + 1,
       "the hotfix still answers for the operation")
CS.EventManager.One():Dispatch("reloadHeard", "after")
assert(game("return reloadSeen.heard") == "after", "the game's listener still hears its event")
for _, line in ipairs(drive.log()) do
  assert(not line:find("Lua environment", 1, true), line)
end

CS.LuaInvokeManager.One():ClearInterval(game("return reloadInterval"))
embla.hotfix(CS.FarmApplication, "CheckDebugApp", nil)
CS.EventManager.One():RemoveAllEventListeners("reloadHeard")
