-- The frame loop belongs to the host: a script may ask to quit, but it cannot stop the engine
-- under the running loop or run a frame from inside one.
local loop = CS.Engine.Loop
assert(not pcall(function() loop.Stop() end), "scripts cannot stop the engine")
assert(not pcall(function() loop.RunFrame() end), "scripts cannot run frames")
assert(loop.IsRunning())
drive.step(2)
assert(loop.IsRunning(), "the engine still runs its frames")
