-- A release build's main scene has no debug overlay, and a fresh install keeps the test server
-- off.
drive.wait(function() return CS.Engine.Scene.Name() == "MainScene" end, 10)
drive.step(30)
assert(not CS.Engine.SceneObject.Find("/UI/Canvas/DebugCanvas"), "no overlay on a release build")
assert(not CS.FarmApplication.One().requestTesServer)
