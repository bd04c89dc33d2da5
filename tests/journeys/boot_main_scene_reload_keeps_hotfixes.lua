-- A phone build signs in and reaches the game; the game's own environment then replaces an
-- operation of the shell and starts an interval, and the main scene is loaded again. The start
-- screen comes back, runs to the game again in the same environment, and the hotfix, which the
-- new core component's start calls, and the interval both go on working.
local canvas = "/UI/Canvas/GameCanvas"
local WANTED = {AgreeBtn = true, LoginBtn = true}

-- The pressable button of those names drawn last, that is on top, with its path.
local function topButton()
  local found, foundPath
  local function walk(object, path)
    if not object:IsActiveSelf() then return end
    local here = path .. "/" .. object:Name()
    local button = object:GetComponent("Button")
    if WANTED[object:Name()] and button and button.interactable then found, foundPath = object, here end
    for i = 0, object:ChildCount() - 1 do walk(object:Child(i), here) end
  end
  local root = CS.Engine.SceneObject.Find(canvas)
  if root then walk(root, "/UI/Canvas") end
  return found, foundPath
end

local function gameUp()
  return drive.active(canvas .. "/MainSceneView") and not drive.active(canvas .. "/LoginLoadingView")
end

-- Presses sign-in and consent buttons as a player would, until the game's farm replaces the
-- start screen.
local function reachGame()
  drive.wait(function() return drive.active(canvas .. "/LoginLoadingView") end, 10)
  drive.wait(function()
    if gameUp() then return true end
    local button, path = topButton()
    if button then
      drive.click(button)
      pcall(drive.wait, function()
        return gameUp() or select(2, topButton()) ~= path or not button:IsActiveInHierarchy()
      end, 3)
    end
    return false
  end, 60)
end

local function logged(text)
  local n = 0
  for _, line in ipairs(drive.log()) do
    if line:find(text, 1, true) then n = n + 1 end
  end
  return n
end

drive.follow_clock()
reachGame()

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
]])
drive.wait(function() return game("return reloadSeen.ticks") >= 2 end, 10)
local debugBefore = game("return reloadSeen.debug")

CS.Engine.Scene.LoadScene("MainScene")
drive.step(2)
assert(game("return reloadSeen.debug") > debugBefore,
       "the new core component's start runs the game's hotfix")
reachGame()

local ticks = game("return reloadSeen.ticks")
drive.wait(function() return game("return reloadSeen.ticks") >= ticks + 2 end, 10)
assert(CS.LuaInvokeManager.One():HasInvoke(game("return reloadInterval")), "the interval stays")
local calls = game("return reloadSeen.debug")
assert(CS.FarmApplication.One():CheckDebugApp() == false and game("return reloadSeen.debug") == calls + 1,
       "the hotfix still answers for the operation")
assert(logged("Lua environment") == 0, "no call into the game's environment was refused")

CS.LuaInvokeManager.One():ClearInterval(game("return reloadInterval"))
embla.hotfix(CS.FarmApplication, "CheckDebugApp", nil)
