-- A later start with everything in place: no update step runs, and the bar still goes 0/7 to
-- 7/7 in the configuration step before sign-in.
local screen = dofile(os.getenv("FARM_JOURNEYS") .. "/start_screen.lua")
screen.stopAtSignIn()
screen.recordLines()
screen.place()
screen.waitForSignIn()
for _, text in ipairs({"应用检查更新...", "应用首包解压...", "资源检查更新...", "资源检查修复..."}) do
  assert(not screen.shown(text), "no update step should run: " .. text)
end
assert(screen.shown("加载配置...") and screen.bar() == 1)
print("start screen: second run went straight to sign-in")
