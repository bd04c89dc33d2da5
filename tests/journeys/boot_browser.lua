-- farm-drive: --platform 0
-- The browser build's start: the configuration index of the "WebGL" folder, the bundles and the
-- Lua game on the plain game canvas (no panel mask), then the sign-in page panel that the Lua
-- game asks for, and a cursor picture that follows the mouse.
local files = CS.PersistentAssetsManager.One()
local root = files:get_AssetBundlesPath()
local shipped = CS.Engine.Resources.Root():gsub("builtin$", "sample/AssetBundles/")
files:CreatFileDir(root .. "Module")
for _, name in ipairs({"Android", "lua", "gameui", "manapoolmainscene"}) do
  local from = assert(io.open(shipped .. "Module/" .. name, "rb"))
  local to = assert(io.open(root .. "Module/" .. name, "wb"))
  to:write(from:read("a"))
  from:close()
  to:close()
end

local canvas = "/UI/Canvas/GameCanvas"
drive.wait(function() return drive.active(canvas .. "/LoginLoadingView") end, 10)
assert(not drive.active("/UI/Canvas/Panel"), "no panel mask on the browser build")
drive.wait(function()
  return drive.active(canvas .. "/MainSceneView") and not drive.active(canvas .. "/LoginLoadingView")
end, 20)
local web = 0
for _, line in ipairs(drive.log()) do
  if line:find("请求成功", 1, true) and line:find("/Config/WebGL/Release/files/", 1, true) then
    web = web + 1
  end
end
assert(web == 10, "the ten files of the WebGL folder: " .. web)

-- The panel's unload goes through the unload tool, so a hotfix of the tool holds for it too.
local unloads = {}
embla.hotfix(CS.DisposeTool, "ResourcesUnLoadAndGC", function(self, onComplete, gc)
  unloads[#unloads + 1] = {onComplete = onComplete, gc = gc}
end)
local core = CS.FarmApplication.One().moduleManager:getModule("Core")
core:LoginAuthView()
drive.wait(function() return drive.active(canvas .. "/WebBrowserPrefab") end, 5)
local panel = CS.Engine.SceneObject.Find(canvas .. "/WebBrowserPrefab")
assert(panel:GetComponent("LoginAuthBrowserController"), "the panel is marked as a browser panel")
assert(CS.Engine.SceneObject.Find(canvas):Child(CS.Engine.SceneObject.Find(canvas):ChildCount() - 1)
  == panel, "the sign-in page is the last child")
assert(#unloads == 1 and unloads[1].gc == false and unloads[1].onComplete == nil,
       "one unload without a collection or a callback: " .. #unloads)
embla.hotfix(CS.DisposeTool, "ResourcesUnLoadAndGC", nil)

-- A cursor picture on the sign-in panel follows the mouse in the panel's own space.
local cursor = CS.Engine.SceneObject.Create("Cursor", panel)
cursor:AddComponent("UiRect")
local follower = cursor:AddComponent("WebGLCursorController")
-- The panel fills the 1280 x 720 screen, so its centre is the screen's and its units are pixels.
CS.FarmDrive.Finger(0, {x = 740, y = 410}, "move")
drive.step(2)
assert(math.abs(follower.localPos.x - 100) < 0.5 and math.abs(follower.localPos.y - 50) < 0.5,
       "the cursor is where the mouse is: " .. follower.localPos.x .. ", " .. follower.localPos.y)
local placed = cursor:GetTransform():LocalPosition()
assert(placed.x == follower.localPos.x and placed.y == follower.localPos.y and placed.z == 0)
-- It goes through the facade's UI camera, which a script may replace.
local cameras = 0
embla.hotfix(CS.FarmApplication, "GetUICamera", function()
  cameras = cameras + 1
  return nil
end)
drive.step(1)
embla.hotfix(CS.FarmApplication, "GetUICamera", nil)
assert(cameras > 0, "the cursor asks the facade for the UI camera")
