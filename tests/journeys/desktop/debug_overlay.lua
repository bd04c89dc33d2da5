-- The debug overlay on a fresh install of a debug build, placed as the main scene places it: the
-- test server is on, the readout hidden and the log viewer shown; the tool panel's switches flip
-- and persist; a tap on the readout widens it to the memory figures and the game's lists.
local Engine = CS.Engine
local SO = Engine.SceneObject
local app = CS.FarmApplication.One()
local store = CS.PersistentAssetsManager.One()
assert(app:CheckDebugApp(), "this journey runs on a debug build")
local shots = os.getenv("FARM_SHOTS")
local function shot(name) if shots then drive.screenshot(shots .. "/" .. name) end end

-- The globals that a game defines for the overlay.
function GlobalData_GetAllModule() return "farm, friends" end
function EventManager_GetAllListeners() return "OPEN_WAREHOUSE" end

SO.Create("EventSystem"):AddComponent("EventSystem")
-- The log viewer as the desktop build shows it, at the scene root.
local reporter = SO.Create("Reporter")
local ui = SO.Create("UI")
local canvas = SO.Create("Canvas", ui)
canvas:AddComponent("Canvas")
local scaler = canvas:AddComponent("CanvasScaler")
scaler.uiScaleMode = Engine.CanvasScaleMode.ScaleWithScreenSize
scaler.referenceResolution = {x = 1280, y = 720}
app:RegisterToolTips(canvas:GetTransform(), "tip", "farmTips")

local prefab = Engine.Resources.Load("Debug/DebugCanvas", "Template")
local panel = CS.PrefabsManager.One():NewPanel(prefab, canvas:GetTransform(), 1)
local overlay = panel:GetComponent("DebugDisplay")
drive.step(2)

local root = "/UI/Canvas/DebugCanvas"
assert(app.requestTesServer, "a fresh debug install asks the test server")
assert(not drive.active(root .. "/MsgMask"), "the readout starts hidden")
assert(reporter:IsActiveSelf(), "the log viewer stays shown")
assert(drive.active(root .. "/GMBtn") and not drive.active(root .. "/GMView"))

drive.click(root .. "/GMBtn")
local bg = root .. "/GMView/BG/"
assert(drive.active(bg .. "Btn_DebugServer/Background/Checkmark"))
assert(drive.active(bg .. "Btn_PerformanceTool/Background/Checkmark"))
assert(drive.active(bg .. "Btn_LogsViewer/Background/Checkmark"))
shot("debug_overlay_tools.png")

drive.click(bg .. "Btn_PerformanceTool")
assert(drive.active(root .. "/MsgMask"), "the switch shows a hidden readout")
assert(store:GetAppData("ClosePerformanceTool") == "0")
assert(not drive.active(bg .. "Btn_PerformanceTool/Background/Checkmark"))
drive.click(bg .. "Btn_PerformanceTool")
assert(not drive.active(root .. "/MsgMask") and store:GetAppData("ClosePerformanceTool") == "1")
drive.click(bg .. "Btn_PerformanceTool")

drive.click(bg .. "Btn_DebugServer")
assert(not app.requestTesServer and store:GetAppData("RequestTestServer") == "0")
drive.click(bg .. "Btn_LogsViewer")
assert(not reporter:IsActiveSelf() and store:GetAppData("ShowLogsViewer") == "0")
drive.click(bg .. "Btn_Close")
assert(not drive.active(root .. "/GMView"))

drive.step(1)
local short = drive.text(root .. "/MsgMask/MsgT")
assert(short == "FPS: " .. app.fps, short)

drive.click(root .. "/MsgMask")
drive.step(1)
local long = drive.text(root .. "/MsgMask/MsgT")
shot("debug_overlay_readout.png")
for _, part in ipairs({"\nLUA Memory: ", "MB\nTotal Used Memory: ", "\nTotal Reserved Memory: ",
                       "\nGC Reserved Memory: ", "\nAB: \nLuaModule: farm, friends",
                       "\nEventListeners: OPEN_WAREHOUSE", "\nTipsGroup: farmTips, "}) do
  assert(long:find(part, 1, true), "the long readout has " .. part .. " in " .. long)
end
assert(long:find("^FPS: %d+\nLUA Memory: [%d.e%-]+MB"), long)

-- A game without the overlay's globals fails the frame step before the text changes.
GlobalData_GetAllModule = nil
CS.EmblaManager.One().globalData_GetAllModule = nil
local ok = pcall(function() overlay:OnFrame() end)
assert(not ok, "a missing global fails the readout")
assert(drive.text(root .. "/MsgMask/MsgT") == long)

drive.click(root .. "/MsgMask")
