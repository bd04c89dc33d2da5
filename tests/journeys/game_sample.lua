-- The sample game played on a release build; the play itself is shared with the debug build's.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
dofile(here .. "sample_game/play.lua")
