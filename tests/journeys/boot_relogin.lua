-- farm-drive: --platform 10
-- A fresh sign-in asked for by the Lua game after it started: the consents are forgotten, the
-- account SDK signs out, and a new start screen runs the start again up to the Lua game, whose
-- entry points are replaced. The desktop build's start needs no sign-in, so the whole road runs.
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

for _, key in ipairs({"PolicyLimit", "friendLimit", "rankLimit"}) do files:SetAppData(key, "1") end
local function count(text)
  local n = 0
  for _, line in ipairs(drive.log()) do
    if line:find(text, 1, true) then n = n + 1 end
  end
  return n
end
local cloudStarts = count("nimbra: initialised for game")

CS.FarmApplication.One():ReLogin()
for _, key in ipairs({"PolicyLimit", "friendLimit", "rankLimit"}) do
  assert(files:GetAppData(key) == "", key .. " is forgotten")
end
assert(count("nimbra: initialised for game") == cloudStarts + 1, "the game-cloud SDK starts again")
drive.wait(function() return drive.active(canvas .. "/LoginLoadingView") end, 5)
-- The second start runs to the Lua game again; the old screen of the game stays until it goes.
drive.wait(function() return not drive.active(canvas .. "/LoginLoadingView") end, 20)
local screens = 0
local game = CS.Engine.SceneObject.Find(canvas)
for i = 0, game:ChildCount() - 1 do
  if game:Child(i):Name() == "MainSceneView" then screens = screens + 1 end
end
assert(screens >= 1, "the Lua game is up again")

-- Without a registered core component there is nothing to build the start screen on.
CS.FarmApplication.One().moduleManager:RemoveModule("Core")
local ok, problem = pcall(function() CS.FarmApplication.One():ReLogin() end)
assert(not ok and tostring(problem):find("core component", 1, true), tostring(problem))
