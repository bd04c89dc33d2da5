-- The driver's own road: frames step the clock, routines run between them, the log is read.
local Time = CS.Engine.Time
local start = Time.FrameCount()
drive.step(10, 0.1)
assert(Time.FrameCount() - start == 10, "ten frames")
assert(math.abs(Time.GameTime() - 1.0) < 1e-6, "a second of game time")

local runner = CS.Engine.SceneObject.Create("Runner"):AddComponent("CoroutineRunner")
local ticks = 0
runner:StartCoroutine(function()
  ticks = ticks + 1
  coroutine.yield(0.5)
  ticks = ticks + 1
end)
drive.wait(function() return ticks == 2 end, 5)

print("driven")
local seen = false
for _, line in ipairs(drive.log()) do
  if line == "LUA: driven" then seen = true end
end
assert(seen, "print reaches the engine log")
