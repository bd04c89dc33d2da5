-- The configuration download fails: the retry alert, whose button a player presses, downloads
-- again, and the start goes on.
local screen = dofile(os.getenv("FARM_JOURNEYS") .. "/start_screen.lua")
screen.stopAtSignIn()
local controller = screen.place()
screen.waitFor(function() return drive.active(screen.COMMON .. "/PopBG/ConfirmBtn") end, 20,
               "the retry alert")
assert(screen.alertText(screen.COMMON) == "配置文件下载失败！", screen.alertText(screen.COMMON))
assert(drive.text(screen.COMMON .. "/PopBG/ConfirmBtn/messageT") == "重试")
assert(screen.line() == "", "the message line is cleared: " .. screen.line())
assert(not controller.isLoad and controller.isCommonAlertShowing)
screen.shot("server-down")
drive.click(screen.COMMON .. "/PopBG/ConfirmBtn")
drive.step(1)
assert(not drive.active(screen.COMMON), "the alert closed")
assert(not controller.isCommonAlertShowing)
screen.waitForSignIn()
assert(controller.isLoad)
print("start screen: retried after the server came back")
