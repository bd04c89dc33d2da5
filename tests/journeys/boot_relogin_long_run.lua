-- farm-drive: --platform 10
-- A hundred fresh sign-ins, each rebuilding the start screen and starting the Lua game again,
-- leave the scene, the Lua heaps and the resident memory as they were after the first ten.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local figures = dofile(here .. "long_run/figures.lua")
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

local canvas = "/UI/Canvas/Panel/GameCanvas"
local function gameUp()
  return drive.active(canvas .. "/MainSceneView") and not drive.active(canvas .. "/LoginLoadingView")
end
drive.wait(gameUp, 20)

local function round()
  CS.FarmApplication.One():ReLogin()
  drive.wait(function() return drive.active(canvas .. "/LoginLoadingView") end, 5)
  drive.wait(gameUp, 20)
  -- A few seconds of play let the old screens' leaving and the once-a-second ticks run.
  drive.step(300, 1 / 60)
end

local taken = {}
for n = 1, 100 do
  round()
  if n == 10 or n == 100 then
    taken[n] = figures.take()
    figures.show("round " .. n, taken[n])
  end
end
figures.assertFlat(taken[10], taken[100], {objects = 10, gameLua = 512, driveLua = 512, resident = 48})
