-- farm-drive: --build-kind debug
-- A fresh install of a debug build: the main scene places the debug overlay on top of its canvas,
-- with the test server on and the readout hidden until the tool panel's switch shows it.
local panel = "/UI/Canvas/DebugCanvas"
drive.wait(function() return CS.Engine.Scene.Name() == "MainScene" end, 10)
drive.wait(function() return drive.active(panel .. "/GMBtn") end, 10)
local app = CS.FarmApplication.One()
assert(app.requestTesServer, "a fresh debug install asks the test server")
assert(not drive.active(panel .. "/MsgMask"), "the readout starts hidden")

drive.click(panel .. "/GMBtn")
drive.click(panel .. "/GMView/BG/Btn_PerformanceTool")
drive.click(panel .. "/GMView/BG/Btn_Close")
drive.step(2)
assert(drive.active(panel .. "/MsgMask"))
assert(drive.text(panel .. "/MsgMask/MsgT"):find("^FPS: %d+$"))
local shots = os.getenv("FARM_SHOTS")
if shots then drive.screenshot(shots .. "/boot_debug_overlay.png") end
