-- farm-drive: --build-kind debug
-- A debug build places the debug overlay on the canvas once the main scene starts.
drive.wait(function() return CS.Engine.Scene.Name() == "MainScene" end, 10)
drive.wait(function() return drive.active("/UI/Canvas/DebugCanvas") end, 5)
local canvas = CS.Engine.SceneObject.Find("/UI/Canvas")
assert(canvas:Child(canvas:ChildCount() - 1):Name() == "DebugCanvas", "the overlay is the last child")
