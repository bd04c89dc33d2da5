-- farm-drive: --platform 10
-- An hour of game time in the sample game, its crops growing and its timers ticking, leaves the
-- scene, the Lua heaps and the resident memory as they were after the first six minutes.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local figures = dofile(here .. "long_run/figures.lua")
figures.reachGame()

local MINUTE = 60 * 60  -- frames at 60 a second
local taken = {}
for minute = 1, 60 do
  drive.step(MINUTE, 1 / 60)
  if minute == 6 or minute == 60 then
    taken[minute] = figures.take()
    figures.show("minute " .. minute, taken[minute])
  end
end
assert(figures.gameUp(), "the farm is still up")
figures.assertFlat(taken[6], taken[60], {objects = 10, gameLua = 512, driveLua = 512, resident = 32})
