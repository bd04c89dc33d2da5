-- farm-drive: --build-kind debug
-- The sample game played on a debug build, where the debug overlay reads the game's globals.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
dofile(here .. "sample_game/play.lua")
