-- The sample Lua game as a player meets it: the main-scene step starts the Lua core, which
-- reports its progress and completion and shows the farm; taps harvest, plant and ask about the
-- plots, whose crops grow with the server clock; fingers drag and pinch the farm; the switches
-- change music, sound and frame rate; the friend list shows names and portraits from the
-- server; the hero view has two heroes wander and exchange blows. Screenshots go to FARM_SHOTS.
local SO = CS.Engine.SceneObject
local app = CS.FarmApplication.One()
CS.Engine.Resources.Load("UI/MainCamera"):Instantiate(nil)
CS.Engine.Resources.Load("UI/UIRoot"):Instantiate(nil)
local GAME = "/UI/Canvas/GameCanvas"
local FARM = GAME .. "/MainSceneView"
local HUD = FARM .. "/FarmHud"

local function shot(name)
  local folder = os.getenv("FARM_SHOTS")
  local kind = app:CheckDebugApp() and "debug" or "release"
  local file = folder and (folder .. "/" .. name .. "_" .. kind .. ".png") or (os.tmpname() .. ".png")
  drive.screenshot(file)
  if not folder then os.remove(file) end
end

local function logged(text)
  for _, line in ipairs(drive.log()) do
    if line:find(text, 1, true) then return true end
  end
  return false
end

-- What the start screen leaves for the Lua core: the configuration files read, the bundles as
-- the update keeps them (here the ones this build packed), and the main-scene step waiting.
local content = CS.Engine.Resources.Root():gsub("/builtin/?$", "")
local function read(name)
  local file = assert(io.open(content .. "/sample/config/" .. name, "rb"))
  local bytes = file:read("a")
  file:close()
  return bytes
end
CS.DataZhMXmlConfig.One():Initialize(read("data_zh_CN_m.xml"))
CS.Addon_M.One():Initialize(read("addon_m.xml"))
local packed = content .. "/sample/AssetBundles/"
embla.hotfix(CS.PersistentAssetsManager, "get_AssetBundlesPath", function() return packed end)

local progress, completed = {}, false
embla.hotfix(CS.LoginMainSceneLoadingController, "ChangeProgress", function(self, current, all)
  progress[#progress + 1] = current .. "/" .. all
end)
local step = CS.LoginMainSceneLoadingController.One()
step:BindCallback(function() completed = true end)

local ready, loaded = false, false
CS.AssetBundleManager.One():Initialize(function() ready = true end, nil)
assert(ready, "the manifest is read")
app.assetManager:LoadAssetBundleAsync("lua", function() loaded = true end, nil)
drive.wait(function() return loaded end, 5)
require("core/hotfix/ProjectHotfix")
ProjectHotfix.HotFix()
require("core/core")
Core.Start()
drive.wait(function() return completed end, 10)
assert(table.concat(progress, " ") == "1/4 2/4 3/4 4/4", table.concat(progress, " "))
assert(drive.active(FARM) and drive.text(HUD .. "/Title/Text") == "小小农场")
drive.step(2)
shot("game_farm")

-- The plots as the farm opened: a ripe radish, an empty plot, a withered crop.
local function plot(i) return FARM .. "/BG/Plot" .. i end
local function name(i) return drive.text(plot(i) .. "/Label/Name") end
local function countdown(i) return drive.text(plot(i) .. "/Label/Countdown") end
assert(name(1) == "白萝卜 · 成熟" and countdown(1) == "点击收获", name(1))
assert(name(4) == "空地" and not drive.active(plot(4) .. "/Crop"), name(4))
assert(name(6):find("枯萎", 1, true) and countdown(6) == "点击清理", name(6))
assert(name(2) == "胡萝卜 · 种子" and countdown(2):find("秒$"), name(2) .. " " .. countdown(2))

local sound = CS.SoundManager.One()
-- The toasts on screen now, under the tips canvas.
local function toasts()
  local shown, canvas = {}, SO.Find("/UI/Canvas/TipsCanvas"):GetTransform()
  for i = 0, canvas:ChildCount() - 1 do
    shown[#shown + 1] = canvas:Child(i):Owner():FindChild("message"):GetComponent("Text").text
  end
  return table.concat(shown, ",")
end

-- Harvest the ripe radish, plant the empty plot, clear the withered one.
drive.click(plot(1))
drive.step(2)
assert(name(1) == "空地", name(1))
assert(sound.soundAudioSource.clip:Name() == "SE011", "the harvest sounds")
drive.click(plot(4))
drive.step(2)
assert(name(4) == "黑麦 · 种子" and countdown(4) == "3时", name(4) .. " " .. countdown(4))
assert(sound.soundAudioSource.clip:Name() == "SE001", "the planting sounds")
drive.click(plot(6))
drive.step(2)
assert(name(6) == "空地")
assert(toasts():find("^收获了白萝卜"), toasts())
drive.wait(function() return toasts():find("种下了黑麦,清理了枯萎的紫薯", 1, true) end, 5)
-- Asking a growing crop plays the not-yet sound.
drive.click(plot(2))
drive.step(2)
assert(sound.soundAudioSource.clip:Name() == "SE109")
drive.step(40, 0.05)
shot("game_farm_tapped")

-- The countdown steps with the clock, and the crop moves on with the server's time.
local before = countdown(4)
drive.step(70, 1 / 60)
assert(before:find("^2时59分5%d秒$") and countdown(4) ~= before and countdown(4):find("^2时59分"),
       before .. " then " .. countdown(4))
app:SetServerTime(app:GetServerTime() + 1800)
drive.step(2, 0.6)
assert(name(4) == "黑麦 · 发芽", name(4))
assert(countdown(4):find("^2时29分"), countdown(4))

-- A touch on a plot shows its tip.
local centre = CS.FarmDrive.ScreenCentre(plot(3))
CS.FarmDrive.Touch(centre, true)
drive.step(1)
assert(drive.active("/UI/Canvas/ToolTips/MsgTips"))
assert(drive.text("/UI/Canvas/ToolTips/MsgTips/message") == "只在红土地上长得最好。",
       drive.text("/UI/Canvas/ToolTips/MsgTips/message"))
CS.FarmDrive.Touch(centre, false)
drive.step(2)

-- Two fingers zoom the farm and the plots with it; one finger drags them.
local bg = SO.Find(FARM .. "/BG"):GetComponent("UiRect")
local function apart()
  local a, b = CS.FarmDrive.ScreenCentre(plot(1)), CS.FarmDrive.ScreenCentre(plot(2))
  return b.x - a.x
end
local function finger(id, x, y, change) CS.FarmDrive.Finger(id, {x = x, y = y}, change) end
local gap, scale = apart(), bg:LocalScale().x
finger(0, 560, 300, "press")
finger(1, 720, 300, "press")
drive.step(1)
for i = 1, 8 do
  finger(0, 560 - 10 * i, 300, "move")
  finger(1, 720 + 10 * i, 300, "move")
  drive.step(1)
end
finger(0, 480, 300, "release")
finger(1, 800, 300, "release")
drive.step(2)
local zoomed = bg:LocalScale().x
assert(zoomed > scale * 1.3, ("zoomed from %.2f to %.2f"):format(scale, zoomed))
assert(math.abs(apart() / gap - zoomed / scale) < 0.02, "the plots zoom with the farm")
local at = CS.FarmDrive.ScreenCentre(plot(1))
finger(0, 640, 400, "press")
drive.step(1)
for i = 1, 8 do
  finger(0, 640 - 15 * i, 400 - 5 * i, "move")
  drive.step(1)
end
finger(0, 520, 360, "release")
drive.step(2)
local moved = CS.FarmDrive.ScreenCentre(plot(1))
assert(moved.x < at.x - 60, ("the plot moved with the farm: %.0f to %.0f"):format(at.x, moved.x))
shot("game_farm_zoomed")

-- The switches: music and sound off and on again, kept in the settings; the frame rate cycles.
local settings = CS.PersistentAssetsManager.One()
drive.click(HUD .. "/MusicBtn")
assert(drive.text(HUD .. "/MusicBtn/Label") == "音乐：关" and settings:GetAppData("musicLimit") == "0")
drive.click(HUD .. "/MusicBtn")
assert(drive.text(HUD .. "/MusicBtn/Label") == "音乐：开" and settings:GetAppData("musicLimit") == "1")
drive.click(HUD .. "/SoundBtn")
assert(drive.text(HUD .. "/SoundBtn/Label") == "音效：关" and not sound:CheckPlay(1))
drive.click(HUD .. "/SoundBtn")
assert(sound:CheckPlay(1))
local rates = CS.FrameRateManager.One()
local seen = {}
for _ = 1, rates:GetFrameRateListLen() do
  drive.click(HUD .. "/FrameRateBtn")
  local rate = CS.Engine.Screen.TargetFrameRate()
  assert(drive.text(HUD .. "/FrameRateBtn/Label") == "帧率 " .. rate, drive.text(HUD .. "/FrameRateBtn/Label"))
  seen[rate] = true
end
assert(seen[30] and seen[60], "the frame rates take turns")

-- The friend list: names in one request, portraits per row, rows reused while scrolling.
drive.click(HUD .. "/FriendsBtn")
local LIST = GAME .. "/FriendList/BG/Window/List"
local rows = SO.Find(LIST):GetComponent("ScrollViewController")
local function row(i) return rows:GetItem(i) and rows:GetItem(i):Owner() end
drive.wait(function() return row(1) and row(1):FindChild("Name"):GetComponent("Text").text == "农场主10001" end, 5)
local head = row(1):FindChild("Head"):GetComponent("Image")
drive.wait(function() return head.sprite and head.sprite:Name() ~= "head" end, 5)
local alive = rows.ls:VisibleCellCount()
assert(alive > 3 and alive < 10, "only the rows in view live: " .. alive)
shot("game_friends")
local grab = CS.FarmDrive.ScreenCentre(LIST)
finger(0, grab.x, grab.y - 120, "press")
drive.step(1)
for i = 1, 12 do
  finger(0, grab.x, grab.y - 120 + 25 * i, "move")
  drive.step(1)
end
finger(0, grab.x, grab.y + 180, "release")
drive.step(5)
assert(not row(1), "the first row left the view")
assert(rows.ls:VisibleCellCount() <= alive + 1, "rows are reused")
drive.click(GAME .. "/FriendList/BG/CloseBtn")
drive.step(2)
assert(not drive.active(GAME .. "/FriendList"))
assert(SO.Find(FARM .. "/BG"):GetComponent("MainSceneViewBGController"):CheckIsLastView())

-- The hero view: two heroes wander, then one exchange of blows, then they wander on.
drive.click(HUD .. "/HeroesBtn")
local Heroes = require("core/heroes")
drive.wait(function() return Heroes.list and #Heroes.list == 2 end, 5)
local a, b = Heroes.list[1], Heroes.list[2]
local start = a:GetTransform():LocalPosition()
drive.step(240)
assert(a.isWalkAround and b.isWalkAround, "the heroes wander")
shot("game_heroes")
drive.click(GAME .. "/ZereZaviMainView/HeroViewHud/FightBtn")
drive.step(16)
shot("game_heroes_strike")
drive.wait(function() return not Heroes.fighting end, 10)
local bars = {}
for _, hero in ipairs({a, b}) do
  local text = hero:Owner():FindChild("ZereZaviChangeBloodAn/NumT"):GetComponent("Text").text
  bars[#bars + 1] = text
end
assert(bars[1] == "<color=#FF5800>-28</color>" and bars[2] == "<color=#FF5800>-35</color>",
       table.concat(bars, " "))
assert(a.isWalkAround and b.isWalkAround, "they wander on")
drive.click(GAME .. "/ZereZaviMainView/HeroViewHud/CloseBtn")
drive.step(2)
assert(not drive.active(GAME .. "/ZereZaviMainView") and start)

-- A debug build's overlay reads the game's modules and listeners.
if app:CheckDebugApp() then
  local panel = CS.PrefabsManager.One():NewPanel(CS.Engine.Resources.Load("Debug/DebugCanvas", "Template"),
                                                 SO.Find("/UI/Canvas"):GetTransform(), 1)
  drive.step(2)
  local root = "/UI/Canvas/DebugCanvas"
  drive.click(root .. "/GMBtn")
  drive.click(root .. "/GMView/BG/Btn_PerformanceTool")
  drive.click(root .. "/GMView/BG/Btn_Close")
  drive.click(root .. "/MsgMask")
  drive.step(2)
  local readout = drive.text(root .. "/MsgMask/MsgT")
  assert(readout:find("LuaModule: farm, hud, friends, heroes", 1, true), readout)
  assert(readout:find("EventListeners: SETTINGS_CHANGED(1)", 1, true), readout)
  shot("game_debug_overlay")
  panel:Destroy()
end

Core.OnDestroy()
drive.step(2)
assert(not drive.active(FARM))
