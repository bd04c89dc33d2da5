-- farm-drive: --platform 13 --build-kind debug
-- A debug build's first run through sign-in to the Lua game keeps the sign-in token secret: it
-- shows in no log line and in the clear in no file of the data folder, though debug builds log
-- the most.
local canvas = "/UI/Canvas/GameCanvas"
local WANTED = {AgreeBtn = true, LoginBtn = true}

-- The pressable sign-in or consent button drawn last, that is on top; nil when none is up.
local function topButton()
  local found
  local function walk(object)
    if not object:IsActiveSelf() then return end
    local button = object:GetComponent("Button")
    if WANTED[object:Name()] and button and button.interactable then found = object end
    for i = 0, object:ChildCount() - 1 do walk(object:Child(i)) end
  end
  local root = CS.Engine.SceneObject.Find(canvas)
  if root then walk(root) end
  return found
end

-- The start screen's watchdog counts the game's seconds; with waits that ran ahead of the machine's
-- clock, a busy server would seem to stall and the watchdog's alert would cover the sign-in.
drive.follow_clock()
drive.wait(function() return drive.active(canvas .. "/LoginLoadingView") end, 10)
local function started() return not drive.active(canvas .. "/LoginLoadingView") end
drive.wait(function()
  if started() then return true end
  local button = topButton()
  if button then
    drive.click(button)
    pcall(drive.wait, function()
      return started() or topButton() ~= button or not button:IsActiveInHierarchy()
    end, 3)
  end
  return false
end, 60)
assert(drive.active(canvas .. "/MainSceneView"), "the sample game's farm is up")

local files = CS.PersistentAssetsManager.One()
local token = files:GetAppData("access_token")
assert(#token >= 16, "the sign-in stored a token: '" .. token .. "'")

for _, line in ipairs(drive.log()) do
  assert(not line:find(token, 1, true), "a log line shows the token: " .. line)
end
local scanned = 0
for _, path in ipairs(CS.FarmDrive.FilesUnder(files:get_PersistentDataPath())) do
  local file = assert(io.open(path, "rb"))
  local bytes = file:read("a")
  file:close()
  assert(not bytes:find(token, 1, true), path .. " holds the token in the clear")
  scanned = scanned + 1
end
-- The settings file at least is there, so the scan did look at the run's files.
assert(scanned > 0, "the data folder holds files")
