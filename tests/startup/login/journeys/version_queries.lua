-- The two downloads that scripts may call in place of the chain's own: the start-up
-- configuration through a client of its own, and the version query of the game's web server.
-- Each moves the chain on, and a failure of either shows the same retry alert.
local screen = dofile(os.getenv("FARM_JOURNEYS") .. "/start_screen.lua")
screen.stopAtSignIn()
embla.hotfix(CS.LoginLoadingController, "LoadStartUpConfig", function(self) end)
local controller = screen.place()
local which = os.getenv("FARM_QUERY")
if which == "client" then controller:ReqGetVersion() else controller:ReqGetVersionBySever() end
if os.getenv("FARM_FAILS") == "1" then
  screen.waitFor(function() return drive.active(screen.COMMON .. "/PopBG/ConfirmBtn") end, 20,
                 "the retry alert")
  assert(screen.alertText(screen.COMMON) == "配置文件下载失败！")
  assert(not controller.isLoad)
  drive.click(screen.COMMON .. "/PopBG/ConfirmBtn")
end
screen.waitForSignIn()
assert(controller.isLoad)
assert(CS.FarmApplication.One().latestAssetsVersion == os.getenv("FARM_NEXT_VERSION"))
assert(not CS.LuaInvokeManager.One():HasInvoke("LoginLoadingController"))
assert(not drive.active("/UI/Canvas/Loading"), "the request overlay is hidden")
print("start screen: the " .. which .. " query moved the start on")
