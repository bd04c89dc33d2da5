-- farm-drive: --platform 10
-- A hundred fresh sign-ins, each rebuilding the start screen and starting the Lua game again,
-- leave the scene, the Lua heaps and the resident memory as they were after the first ten.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local figures = dofile(here .. "long_run/figures.lua")
figures.reachGame()

local function round()
  CS.FarmApplication.One():ReLogin()
  drive.wait(function() return drive.active(figures.canvas .. "/LoginLoadingView") end, 5)
  drive.wait(figures.gameUp, 20)
  -- A few seconds of play let the old screens' leaving and the once-a-second ticks run.
  drive.step(300, 1 / 60)
end

local taken = {}
for n = 1, 100 do
  round()
  if n == 10 or n == 100 then
    taken[n] = figures.take()
    figures.show("round " .. n, taken[n])
  end
end
figures.assertFlat(taken[10], taken[100], {objects = 10, gameLua = 512, driveLua = 512, resident = 48})
