-- farm-drive: --deployment @DEPLOYMENT@
-- Runs every Lua example of docs/scripting.md, in order, against a development server of its own,
-- so that the document stays true: each example must end on its success path. The examples' free
-- names stand for what a game has at hand: `cgi` and `avatar` are hosts of the deployment file,
-- `image` an image and `canvas` the game canvas.
local SO = CS.Engine.SceneObject
local here = debug.getinfo(1, "S").source:sub(2)
local root = here:match("^(.*)/tests/journeys/[^/]+$") or "."
local document = assert(io.open(root .. "/docs/scripting.md")):read("a")
local file = assert(os.getenv("FARM_DEPLOYMENT"), "FARM_DEPLOYMENT names the deployment file")
local deployment = assert(io.open(file)):read("a")

local function logged(part)
  for _, line in ipairs(drive.log()) do
    if line:find(part, 1, true) then return true end
  end
  return false
end

CS.Engine.Resources.Load("UI/MainCamera"):Instantiate(nil)
CS.Engine.Resources.Load("UI/UIRoot"):Instantiate(nil)
local game = SO.Find("/UI/Canvas/GameCanvas")
local picture = SO.Create("Picture", game):AddComponent("Image")
-- The bundles as an update leaves them: here, the ones this build packed.
local packed = CS.Engine.Resources.Root():gsub("/builtin/?$", "") .. "/sample/AssetBundles/"
embla.hotfix(CS.PersistentAssetsManager, "get_AssetBundlesPath", function() return packed end)
-- The bundles that the hero example names as loaded before it.
local loaded = 0
CS.AssetBundleManager.One():Initialize(function()
  for _, name in ipairs({"manapoolmainscene", "manapoolfight"}) do
    CS.FarmApplication.One().assetManager:LoadAssetBundleAsync(name, function() loaded = loaded + 1 end, nil)
  end
end, nil)
drive.wait(function() return loaded == 2 end, 5)

local given = {
  cgi = assert(deployment:match('"cgi": "([^"]+)"')),
  avatar = assert(deployment:match('"avatars": %[%s*"([^"]+)"')),
  image = picture,
  canvas = game:GetTransform(),
}
local env = setmetatable({}, {__index = function(_, name)
  if given[name] ~= nil then return given[name] end
  return _G[name]
end, __newindex = _G})

local count = 0
for example in document:gmatch("```lua\n(.-)```") do
  count = count + 1
  local chunk = assert(load(example, "=example " .. count, "t", env))
  chunk()
  drive.step(60, 1 / 30)
end
assert(count >= 7, "the document's examples were found")

-- What the examples' callbacks do once their answers arrive.
drive.wait(function()
  return logged("nickname\t农场主7") and picture.sprite and logged("made\tFriendList") and
         SO.Find("/UI/Canvas/GameCanvas/hero1")
end, 20)
-- A failure inside an example's callback is logged with the example's name, not raised here.
for _, line in ipairs(drive.log()) do
  assert(not line:find("example %d+:"), line)
end
for _, failure in ipairs({"try again later", "the bundle did not load", "no bundle manifest yet",
                          "no blood bar", "no effect"}) do
  assert(not logged(failure), failure)
end
