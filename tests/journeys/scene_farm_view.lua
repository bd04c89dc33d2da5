-- The farm view as a player meets it: one finger drags the farm, two fingers zoom it about the
-- point between them and never show anything beyond its edges, and a jolt of the phone runs the
-- game's action once per cool-down. The screenshots show the farm before and after the zoom.
local SO = CS.Engine.SceneObject
local app = CS.FarmApplication.One()
CS.Engine.Resources.Load("UI/MainCamera"):Instantiate(nil)
CS.Engine.Resources.Load("UI/UIRoot"):Instantiate(nil)
local game = SO.Find("/UI/Canvas/GameCanvas")

-- The bundles as an update leaves them: here, the ones this build packed, which the resource
-- folder's bundle path is pointed at. The game loads the main scene's bundle, then the farm.
local packed = CS.Engine.Resources.Root():gsub("/builtin/?$", "") .. "/sample/AssetBundles/"
embla.hotfix(CS.PersistentAssetsManager, "get_AssetBundlesPath", function() return packed end)
local ready, loaded = false, false
CS.AssetBundleManager.One():Initialize(function() ready = true end, nil)
assert(ready, "the manifest is read")
local assets = app.assetManager
assets:LoadAssetBundleAsync("manapoolmainscene", function() loaded = true end, nil)
drive.wait(function() return loaded end, 5)
CS.PrefabsManager.One():NewPanel(assets:LoadAssetTemplate("manapoolmainscene#MainSceneView"),
                                 game:GetTransform(), 1)
drive.step(2)

local path = "/UI/Canvas/GameCanvas/MainSceneView/BG"
local bg = SO.Find(path):GetComponent("MainSceneViewBGController")
local rect = bg.rectTransform
assert(math.abs(bg.scale_min - 0.8) < 1e-6, "the farm covers the screen from 0.8: " .. bg.scale_min)
assert(bg:CheckIsLastView(), "nothing is open over the farm")

local function shot(name)
  local folder = os.getenv("FARM_SHOTS")
  local file = folder and (folder .. "/" .. name .. ".png") or (os.tmpname() .. ".png")
  drive.screenshot(file)
  local picture = CS.Engine.Texture.Load(file)
  if not folder then os.remove(file) end
  return picture
end

local function finger(id, x, y, change) CS.FarmDrive.Finger(id, {x = x, y = y}, change) end

-- A drag to the left and down moves the farm with the finger.
local start = rect.anchoredPosition
finger(0, 900, 500, "press")
drive.step(1)
for i = 1, 10 do
  finger(0, 900 - 20 * i, 500 - 10 * i, "move")
  drive.step(1)
end
finger(0, 700, 400, "release")
drive.step(2)
local moved = rect.anchoredPosition
-- The drag begins once the finger has passed the drag threshold, so the first step is not moved.
assert(math.abs(moved.x - start.x + 180) < 1 and math.abs(moved.y - start.y + 90) < 1,
       ("the farm followed the finger: %.1f, %.1f"):format(moved.x - start.x, moved.y - start.y))
shot("farm_dragged")

-- A drag far beyond the edge stops where the farm's corner meets the screen's.
finger(0, 200, 200, "press")
drive.step(1)
for i = 1, 20 do
  finger(0, 200 + 60 * i, 200 + 40 * i, "move")
  drive.step(1)
end
finger(0, 1400, 1000, "release")
drive.step(2)
local corners = rect:GetWorldCorners()
assert(math.abs(corners[1].x) < 1 and math.abs(corners[1].y) < 1,
       ("the lower-left corners meet: %.1f, %.1f"):format(corners[1].x, corners[1].y))

-- Two fingers spreading apart zoom in about their midpoint, up to twice the size.
local function pinch(cx, cy, from, to, steps)
  finger(0, cx - from / 2, cy, "press")
  finger(1, cx + from / 2, cy, "press")
  drive.step(1)
  for i = 1, steps do
    local d = from + (to - from) * i / steps
    finger(0, cx - d / 2, cy, "move")
    finger(1, cx + d / 2, cy, "move")
    drive.step(1)
  end
  finger(0, cx - to / 2, cy, "release")
  finger(1, cx + to / 2, cy, "release")
  drive.step(2)
end
pinch(640, 360, 200, 360, 8)
local scale = rect:LocalScale().x
assert(math.abs(scale - 1.8) < 1e-3, "zoomed to 1.8: " .. scale)
pinch(640, 360, 200, 400, 8)
assert(math.abs(rect:LocalScale().x - 2) < 1e-6, "the zoom stops at 2")
shot("farm_zoomed")

-- Pinching in stops where the farm just covers the screen, and none of the sky shows.
pinch(300, 300, 600, 60, 10)
assert(math.abs(rect:LocalScale().x - 0.8) < 1e-6, "the zoom stops at 0.8: " .. rect:LocalScale().x)
corners = rect:GetWorldCorners()
assert(corners[1].x <= 0.5 and corners[1].y <= 0.5 and corners[3].x >= 1279.5 and corners[3].y >= 719.5,
       "the farm still covers the screen")
local picture = shot("farm_zoomed_out")
local sky = picture:GetPixel(5, 5)
assert(math.abs(sky.x - 0.56) > 0.02 or math.abs(sky.z - 0.45) > 0.02, "the camera's colour does not show")

-- One finger drags again after a pinch, from wherever the pinch left the pivot.
local before = rect.anchoredPosition
finger(0, 640, 360, "press")
drive.step(1)
for x = 620, 560, -20 do
  finger(0, x, 360, "move")
  drive.step(1)
end
finger(0, 560, 360, "release")
drive.step(2)
assert(math.abs(rect.anchoredPosition.x - before.x + 60) < 1,
       "the drag works after the zoom: " .. rect.anchoredPosition.x - before.x)

-- Shaking: a rise of the reading by more than the threshold, once per three seconds.
local shakes = 0
CS.ShakeManager.One():BindShakeAction(function() shakes = shakes + 1 end, false, 3, 0.8)
app:SetServerTime(1700000000)
local function jolt()
  CS.FarmDrive.SetAcceleration({x = 0, y = -0.5, z = -1})
  drive.step(1)
  CS.FarmDrive.SetAcceleration({x = 0, y = 0.6, z = -1})
  drive.step(1)
end
jolt()
assert(shakes == 1, "the first jolt counts")
drive.step(60)
jolt()
assert(shakes == 1, "a second later the cool-down holds")
drive.step(180)
jolt()
assert(shakes == 2, "after the cool-down a jolt counts again: " .. shakes)
