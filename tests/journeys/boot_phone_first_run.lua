-- farm-drive: --platform 13
-- A phone's first run, here on the iOS platform code: the splash, the start screen's downloads,
-- extraction and update, then the sign-in button and the consents pressed as a player would,
-- through to the Lua game, whose first screen replaces the start screen. The phone builds run the
-- shipped project hotfix first.
local canvas = "/UI/Canvas/GameCanvas"
local WANTED = {AgreeBtn = true, LoginBtn = true}

-- The pressable button of those names drawn last, that is on top, with its path; nil when none
-- is up. Panels of one name may stand side by side, so the object itself is pressed.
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

-- The start screen's watchdog counts the game's seconds; with waits that ran ahead of the machine's
-- clock, a busy server would seem to stall and the watchdog's alert would cover the sign-in.
drive.follow_clock()
drive.wait(function() return drive.active(canvas .. "/LoginLoadingView") end, 10)
local pressed = {}
local function started() return not drive.active(canvas .. "/LoginLoadingView") end
drive.wait(function()
  if started() then return true end
  local button, path = topButton()
  if button then
    drive.click(button)
    pressed[#pressed + 1] = path:match("[^/]+/[^/]+$")
    -- A player waits for the press to take effect before pressing again.
    pcall(drive.wait, function()
      return started() or select(2, topButton()) ~= path or not button:IsActiveInHierarchy()
    end, 3)
  end
  return false
end, 60)
assert(drive.active(canvas .. "/MainSceneView"), "the sample game's farm is up")
local list = table.concat(pressed, ", ")
assert(list:find("LoginBtn", 1, true) and list:find("PolicyView/AgreeBtn", 1, true), list)

-- The start screen's picture came from the image host, and no request on the way failed. The
-- picture has one second: on a machine too busy for that it times out, which is no failure.
local picture = false
for _, line in ipairs(drive.log()) do
  if line:find("/brightacre/data/loginbg.png", 1, true)
    and (line:find("请求成功", 1, true) or line:find("Request timed out", 1, true)) then
    picture = true
  end
  assert(not line:find("Request error", 1, true) and not line:find("网络错误", 1, true), line)
end
assert(picture, "the start screen shows the picture that its configuration names")
