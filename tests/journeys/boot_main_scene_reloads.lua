-- farm-drive: --platform 10
-- Each new main scene runs the start again, in the one Lua environment of the run, which keeps
-- what the game made in it. Forty of them leave the scene, the Lua heaps and the resident memory
-- as they were after the first five. Several loads within one frame, with the run ending while
-- their built-in templates are still on the way, end cleanly.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local figures = dofile(here .. "long_run/figures.lua")
figures.reachGame()
figures.show("before the reloads", figures.take())
local host = CS.EmblaManager.One()
host:DoString("madeBeforeTheReloads = {}")

local taken = {}
for n = 1, 40 do
  CS.Engine.Scene.LoadScene("MainScene")
  drive.step(2, 1 / 60)
  drive.wait(figures.gameUp, 20)
  drive.step(300, 1 / 60)
  if n == 5 or n == 40 then
    taken[n] = figures.take()
    figures.show("reload " .. n, taken[n])
  end
end
figures.assertFlat(taken[5], taken[40], {objects = 10, gameLua = 512, driveLua = 512, resident = 32})
assert(host:DoString("return madeBeforeTheReloads ~= nil")[1], "the game's environment is the same")

for _ = 1, 3 do CS.Engine.Scene.LoadScene("MainScene") end
drive.step(1, 1 / 60)
for _ = 1, 3 do CS.Engine.Scene.LoadScene("MainScene") end
