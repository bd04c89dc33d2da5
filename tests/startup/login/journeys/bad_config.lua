-- A configuration that is no JSON counts as a failed download: the same retry alert, and the
-- chain does not move until a good one arrives.
local screen = dofile(os.getenv("FARM_JOURNEYS") .. "/start_screen.lua")
screen.stopAtSignIn()
screen.recordLines()
local controller = screen.place()
screen.waitFor(function() return drive.active(screen.COMMON .. "/PopBG/ConfirmBtn") end, 20,
               "the retry alert")
assert(screen.alertText(screen.COMMON) == "配置文件下载失败！")
assert(not controller.isLoad and not screen.shown("应用首包解压..."), "nothing moved on")
drive.click(screen.COMMON .. "/PopBG/ConfirmBtn")
screen.waitForSignIn()
print("start screen: a damaged configuration was retried")
