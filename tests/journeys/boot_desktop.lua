-- farm-drive: --platform 10
-- The desktop build's start: the splash, the main scene's panel mask around the canvas, the start
-- screen's configuration download (one index and ten files), then the bundles and the Lua game,
-- whose first screen replaces the start screen. The build's bundles are placed in the data folder
-- first, as its installation holds them; the desktop build neither updates nor extracts.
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

drive.wait(function() return CS.Engine.Scene.Name() == "MainScene" end, 10)
local screen = "/UI/Canvas/Panel/GameCanvas/LoginLoadingView"
drive.wait(function() return drive.active(screen) end, 5)
assert(CS.FarmApplication.One():GameCanvas():Owner():Name() == "GameCanvas")
assert(not drive.active(screen .. "/UICanvas/LoginGroup"), "no sign-in on the desktop")
assert(drive.text(screen .. "/UICanvas/LogT") == "加载配置...")

local configs = 0
drive.wait(function()
  configs = 0
  for _, line in ipairs(drive.log()) do
    if line:find("请求成功：URL地址：", 1, true) and line:find("/StandaloneWindows/Release/files/", 1, true) then
      configs = configs + 1
    end
  end
  return configs == 10
end, 10)
assert(CS.MotraCommonConfig.One() and CS.HeroAssetsConfig.One(), "the readers took their files")

-- The Lua game reports its progress and completes; the start screen goes.
drive.wait(function() return not drive.active(screen) end, 10)
assert(drive.active("/UI/Canvas/Panel/GameCanvas/MainSceneView"), "the sample game's screen is up")
