-- A first start: the configuration, the first extraction of the packaged archive, the update to
-- the server's newer resources with its check, and the seven configuration files, up to sign-in.
-- Each step leaves its end text before the next one's start text, and the bar ends full.
local screen = dofile(os.getenv("FARM_JOURNEYS") .. "/start_screen.lua")
screen.stopAtSignIn()
screen.recordLines()
local lines = screen.lines
local bars = {}
embla.hotfix(CS.LoginLoadingController, "ChangeProgress", function(self, value, all)
  if all then
    bars[#bars + 1] = value .. "/" .. all
    value = all == 0 and 1 or value / all
  end
  self._ProgressBar.value = value
end)

local controller = screen.place()
assert(screen.line() == "加载配置文件！", screen.line())
screen.shot("first-run-loading")
screen.waitForSignIn()

local app = CS.FarmApplication.One()
local store = CS.PersistentAssetsManager.One()
assert(store:GetAppData("firstExtractVersion") == app.currentAppVersion, "extracted once")
assert(app.currentAssetsVersion == app.latestAssetsVersion, "updated to " .. app.latestAssetsVersion)
assert(app.latestAssetsVersion == os.getenv("FARM_NEXT_VERSION"), app.latestAssetsVersion)
assert(controller.isLoad and screen.bar() == 1, "the bar is full")
assert(table.concat(bars, " ") == "0/7 1/7 2/7 3/7 4/7 5/7 6/7 7/7", table.concat(bars, " "))

local function index(text)
  for i, each in ipairs(lines) do if each == text then return i end end
  error("never shown: " .. text .. "\n" .. table.concat(lines, "\n"))
end
local order = {"加载配置文件！", "应用首包解压...", "应用首包解压结束...", "资源检查更新...",
               "资源检查更新结束...", "资源检查修复...", "资源检查修复结束...", "加载配置...",
               "校验登录..."}
for i = 2, #order do
  assert(index(order[i - 1]) < index(order[i]), order[i - 1] .. " before " .. order[i])
end
-- Each end text is the last line before the next step starts.
assert(lines[index("资源检查修复...") - 1] == "资源检查更新结束...")
assert(not drive.active(screen.COMMON) and not drive.active(screen.UPDATE), "no alert")
assert(screen.logged("配置文件加载完成！"))
assert(CS.ModuleManager.One():getModule("LoginLoadingController") == controller)

-- The watchdog was removed with the configuration's arrival and says nothing later.
drive.step(15, 1)
assert(not drive.active(screen.COMMON), "no network-blocked alert after the configuration came")
assert(not CS.LuaInvokeManager.One():HasInvoke("LoginLoadingController"))
screen.shot("first-run-sign-in")
print("start screen: first run reached sign-in")
