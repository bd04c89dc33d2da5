-- A configuration file is missing: its name is logged, and the alert's retry repairs the
-- resources and reads the files again.
local screen = dofile(os.getenv("FARM_JOURNEYS") .. "/start_screen.lua")
screen.stopAtSignIn()
screen.recordLines()
screen.place()
screen.waitFor(function() return drive.active(screen.COMMON .. "/PopBG/ConfirmBtn") end, 30,
               "the configuration alert")
assert(screen.alertText(screen.COMMON) == "配置文件加载失败！", screen.alertText(screen.COMMON))
assert(screen.logged("others.xml"), "the file is named in the log")
assert(screen.signIn == 0)
screen.shot("missing-config")
drive.click(screen.COMMON .. "/PopBG/ConfirmBtn")
screen.waitForSignIn()
assert(screen.shown("资源检查修复...") and screen.shown("资源检查修复结束..."))
assert(screen.bar() == 1)
print("start screen: the missing file was repaired")
