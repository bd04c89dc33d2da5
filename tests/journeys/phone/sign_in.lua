-- The phone start screen as a player goes through it: the sign-in and consent buttons are pressed
-- as they come up until the start screen has gone. The start screen's watchdog counts the game's
-- seconds, so a journey that uses this follows the machine's clock (`drive.follow_clock()`); with
-- waits that ran ahead of it, a busy server would seem to stall and the watchdog's alert would
-- cover the sign-in.
local signIn = {canvas = "/UI/Canvas/GameCanvas"}
local WANTED = {AgreeBtn = true, LoginBtn = true}

-- The pressable button of those names drawn last, that is on top, with its path; nil when none
-- is up. Panels of one name may stand side by side, so the object itself is pressed.
function signIn.topButton()
  local found, foundPath
  local function walk(object, path)
    if not object:IsActiveSelf() then return end
    local here = path .. "/" .. object:Name()
    local button = object:GetComponent("Button")
    if WANTED[object:Name()] and button and button.interactable then found, foundPath = object, here end
    for i = 0, object:ChildCount() - 1 do walk(object:Child(i), here) end
  end
  local root = CS.Engine.SceneObject.Find(signIn.canvas)
  if root then walk(root, "/UI/Canvas") end
  return found, foundPath
end

-- Waits for the start screen, then presses what comes up until it has gone, within `seconds`;
-- gives the buttons pressed, each as the last two parts of its path.
function signIn.pressThrough(seconds)
  local screen = signIn.canvas .. "/LoginLoadingView"
  drive.wait(function() return drive.active(screen) end, 10)
  local pressed = {}
  local function started() return not drive.active(screen) end
  drive.wait(function()
    if started() then return true end
    local button, path = signIn.topButton()
    if button then
      drive.click(button)
      pressed[#pressed + 1] = path:match("[^/]+/[^/]+$")
      -- A player waits for the press to take effect before pressing again.
      pcall(drive.wait, function()
        return started() or select(2, signIn.topButton()) ~= path or not button:IsActiveInHierarchy()
      end, 3)
    end
    return false
  end, seconds)
  return pressed
end

return signIn
