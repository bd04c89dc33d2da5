-- The road from the bundle manifest to the running Lua game: the sample bundles placed where the
-- resource update keeps them, the manifest read, the "lua" bundle loaded with its dependency,
-- the project hotfix and the Lua core run through the script loader; then the three bundle kinds,
-- joined requests answered in join order, a damaged bundle and a name that leads out of its
-- folder refused through the error callbacks, and the unload every 600 seconds of game time.
local files = CS.PersistentAssetsManager.One()
local bundles = CS.AssetBundleManager.One()
local assets = CS.FarmApplication.One().assetManager
local root = files:get_AssetBundlesPath()
-- Beside the built-in resources, which may be a link into the sources.
local shipped = CS.Engine.Resources.Root():gsub("builtin$", "sample/AssetBundles/")

local function read(path)
  local file = assert(io.open(path, "rb"))
  local bytes = file:read("a")
  file:close()
  return bytes
end

local function write(path, bytes)
  local file = assert(io.open(path, "wb"))
  file:write(bytes)
  file:close()
end

local function logged(text)
  local count = 0
  for _, line in ipairs(drive.log()) do
    if line:find(text, 1, true) then count = count + 1 end
  end
  return count
end

-- Without a manifest the manager stays uninitialised and says so once.
local heard = {}
bundles:Initialize(function() heard[#heard + 1] = "ready" end,
                   function() heard[#heard + 1] = "failed" end)
assert(#heard == 1 and heard[1] == "failed", "no manifest yet: " .. table.concat(heard, ","))
assert(logged("AB包初始化失败！") == 1)

for _, kind in ipairs({"Module", "Hero", "Other"}) do files:CreatFileDir(root .. kind) end
for _, name in ipairs({"Android", "lua", "gameui", "manapoolmainscene"}) do
  write(root .. "Module/" .. name, read(shipped .. "Module/" .. name))
end
-- A second try reads the manifest; a third answers at once.
bundles:Initialize(function() heard[#heard + 1] = "ready" end, nil)
bundles:Initialize(function() heard[#heard + 1] = "again" end, nil)
assert(table.concat(heard, ",") == "failed,ready,again", table.concat(heard, ","))
assert(bundles:GetAllLoadedAssetBundles() == "", "the manifest bundle is never held")

-- Before the "lua" bundle is there, a require falls through the loader to the next searcher.
assert(not pcall(require, "core/nothing"))
assert(logged("lua#nothing lua not find") == 1)

local loaded = false
assets:LoadAssetBundleAsync("lua", function() loaded = true end, function() error("lua failed") end)
drive.wait(function() return loaded end, 5)
assert(bundles:GetAllLoadedAssetBundles() == "gameui, lua, ", bundles:GetAllLoadedAssetBundles())
assert(logged("正在加载AB包 : gameui") == 1 and logged("正在加载AB包 : lua") == 1)

-- A loaded bundle answers before the call returns, whatever its kind.
local again = false
bundles:LoadAssetBundleAsync(CS.ABType.Other, "lua", function() again = true end, nil)
assert(again, "an already loaded bundle answers at once")

-- The project hotfix, then the Lua core, as the main-scene step runs them; the core's reports go
-- nowhere here since no start screen is registered. The game reads the crop table that the
-- configuration step leaves and puts its farm on the game canvas.
local config = CS.Engine.Resources.Root():gsub("builtin$", "sample/config/")
CS.DataZhMXmlConfig.One():Initialize(read(config .. "data_zh_CN_m.xml"))
CS.Addon_M.One():Initialize(read(config .. "addon_m.xml"))
CS.Engine.Resources.Load("UI/UIRoot"):Instantiate(nil)
require("core/hotfix/ProjectHotfix")
ProjectHotfix.HotFix()
assert(ProjectHotfix.installed == 0)
require("core/core")
Core.Start()
drive.wait(function() return Core.farm end, 5)
assert(Core.farm:Name() == "MainSceneView")
assert(drive.text("/UI/Canvas/GameCanvas/MainSceneView/FarmHud/Title/Text") == "小小农场")
assert(debug.getinfo(Core.Start, "S").source == "@lua#core", "the chunk is named by the loader")
Core.OnDestroy()
drive.step(1)
assert(not drive.active("/UI/Canvas/GameCanvas/MainSceneView"))

-- Two Hero requests for one bundle: one load; the joined request hears first.
write(root .. "Hero/hero7", read(shipped .. "Module/gameui"))
local order = {}
bundles:LoadAssetBundleAsync(CS.ABType.Hero, "hero7", function() order[#order + 1] = "first" end,
                             nil)
bundles:LoadAssetBundleAsync(CS.ABType.Hero, "hero7", function() order[#order + 1] = "second" end,
                             nil)
drive.wait(function() return #order == 2 end, 5)
assert(order[1] == "second" and order[2] == "first", table.concat(order, ","))
assert(logged("正在加载AB包 : hero7") == 1, "the bundle was opened once")
assert(assets:LoadSprite("hero7#panel"):Width() == 720)

-- A damaged bundle and a name that leads out of its folder end in their error callbacks, and a
-- joined request's error callback runs before the starting one's.
write(root .. "Other/broken", "not a bundle at all")
local failures = {}
assets:LoadOtherABAsset("broken", nil, function() failures[#failures + 1] = "broken" end)
assets:LoadOtherABAsset("broken", nil, function() failures[#failures + 1] = "joined" end)
assets:LoadOtherABAsset("../Module/lua", function() error("escaped") end,
                        function() failures[#failures + 1] = "escape" end)
drive.wait(function() return #failures == 3 end, 5)
assert(table.concat(failures, ",") == "escape,joined,broken", table.concat(failures, ","))
assert(logged("refused") == 1, "the escaping name is named in the log")
assert(not bundles:LoadedAssetBundles_Check("broken"))
local missed = false
assets:LoadOtherABAsset("nowhere", nil, function() missed = true end)
drive.wait(function() return missed end, 5)
assert(logged("AB nowhere file not find") == 1)

-- Unloading by name, and a name that is not loaded.
local done = 0
bundles:AssetBundleDispose("hero7", true, false, function() done = done + 1 end)
bundles:AssetBundleDispose("hero7", true, false, function() done = done + 1 end)
assert(done == 2 and logged("卸载AB包 ABName hero7") == 1)
assert(logged("没有找到需要卸载的AB包 ABName hero7") == 1)

-- The unload every 600 seconds of game time, on the stepped clock.
CS.DisposeTool.One()
local before = logged("UnloadUnusedAssets isdone True")
drive.step(5, 100)
drive.step(1, 0)
assert(logged("UnloadUnusedAssets isdone True") == before, "not before 600 seconds")
drive.step(1, 100)
drive.step(1, 0)
assert(logged("UnloadUnusedAssets isdone True") == before + 1, "at 600 seconds")
