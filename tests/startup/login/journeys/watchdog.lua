-- The configuration takes longer than eleven watchdog ticks: the network-blocked alert and line
-- appear, the watchdog stops and starts no download of its own, and the late answer still moves
-- the start on.
local screen = dofile(os.getenv("FARM_JOURNEYS") .. "/start_screen.lua")
screen.stopAtSignIn()
local controller = screen.place()
drive.step(10, 1)
assert(controller.timeOut == 10 and not drive.active(screen.COMMON), "ten quiet ticks")
drive.step(2, 1)
screen.waitFor(function() return drive.active(screen.COMMON .. "/PopBG/ConfirmBtn") end, 5,
               "the network-blocked alert")
assert(screen.alertText(screen.COMMON):find("由于网络阻塞，系统自动重试中", 1, true))
assert(screen.line() ==
       "网络阻塞，自动重试中，您可以：1.等待30秒  2.切换网络  3. 关游戏重进 4.等待下次更新修复",
       screen.line())
assert(controller.timeOut == 0)
assert(not CS.LuaInvokeManager.One():HasInvoke("LoginLoadingController"), "the watchdog stopped")
screen.shot("watchdog")
-- The request overlay lies over the alert until the answer comes; then the alert takes a press.
screen.waitForSignIn()
drive.click(screen.COMMON .. "/PopBG/ConfirmBtn")
drive.step(1)
assert(not drive.active(screen.COMMON) and not controller.isCommonAlertShowing)
local downloads = 0
for _, line in ipairs(drive.log()) do
  if line:find("正式请求HttpClient", 1, true) then downloads = downloads + 1 end
end
assert(downloads == 1, "the watchdog started no download: " .. downloads)
print("start screen: the watchdog spoke and the late configuration went on")
