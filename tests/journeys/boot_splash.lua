-- The client's start: the splash plays its video over the whole screen, then gives way to the
-- main scene, whose core component registers itself.
assert(CS.Engine.Scene.Name() == "Splash")
local video = "/UI/Canvas/AwakePanel/AwakeVideo"
assert(drive.active(video))
local image = CS.Engine.SceneObject.Find(video):GetComponent("Image")
drive.step(5, 0.1)
assert(image.sprite, "the video's pictures are shown")
drive.wait(function() return CS.Engine.Scene.Name() == "MainScene" end, 10)
assert(not drive.active(video), "the splash is gone")
local core = CS.FarmApplication.One().moduleManager:getModule("Core")
assert(core, "the core component is registered")
assert(CS.Engine.Screen.TargetFrameRate() == 60)
