-- The configuration lists a newer application: the update alert offers it. An optional update
-- can be declined and the start goes on; a forced one quits when declined.
local screen = dofile(os.getenv("FARM_JOURNEYS") .. "/start_screen.lua")
local forced = os.getenv("FARM_FORCED") == "1"
screen.stopAtSignIn()
screen.place()
screen.waitFor(function() return drive.active(screen.UPDATE .. "/PopBG/CancelBtn") end, 30,
               "the application update alert")
local text = screen.alertText(screen.UPDATE)
if forced then
  assert(text:find("您的当前版本过低", 1, true), text)
else
  assert(text:find("获取到新版本更新:1.0.1", 1, true), text)
end
assert(drive.text(screen.UPDATE .. "/PopBG/CancelBtn/messageT") == "取消")
assert(drive.text(screen.UPDATE .. "/PopBG/ConfirmBtn/messageT") == "更新")
screen.shot(forced and "forced-update" or "optional-update")
drive.click(screen.UPDATE .. "/PopBG/CancelBtn")
if forced then
  drive.step(2)
  assert(CS.Engine.Loop.QuitRequested(), "declining a forced update quits")
  assert(screen.signIn == 0)
  print("start screen: the forced update was declined and the game quit")
else
  screen.waitForSignIn()
  assert(not CS.Engine.Loop.QuitRequested())
  print("start screen: the optional update was declined and the start went on")
end
