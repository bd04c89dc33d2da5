-- A panel built from a script: a click through the raycast reaches the button, its listener
-- changes the label, and the screenshot shows the panel, the button and the picture.
local SO = CS.Engine.SceneObject
local root = FARM_DRIVE_PATH:match("^(.*)/tests/journeys/")

SO.Create("EventSystem"):AddComponent("EventSystem")
local canvasObject = SO.Create("Canvas")
canvasObject:AddComponent("Canvas")
local scaler = canvasObject:AddComponent("CanvasScaler")
scaler.uiScaleMode = CS.Engine.CanvasScaleMode.ScaleWithScreenSize
scaler.referenceResolution = {x = 640, y = 360}

local function element(name, parent, size, position)
  local object = SO.Create(name, parent)
  local rect = object:AddComponent("UiRect")
  rect.sizeDelta = size
  rect.anchoredPosition = position or {x = 0, y = 0}
  return object, rect
end

local panel, panelRect = element("Panel", canvasObject, {x = 0, y = 0})
panelRect.anchorMin = {x = 0, y = 0}
panelRect.anchorMax = {x = 1, y = 1}
panel:AddComponent("Image").color = {x = 0.2, y = 0.6, z = 0.3, w = 1}

local buttonObject = element("Button", panel, {x = 200, y = 60}, {x = 0, y = -60})
buttonObject:AddComponent("Image").color = {x = 0.8, y = 0.1, z = 0.1, w = 1}
local button = buttonObject:AddComponent("Button")

local labelObject, labelRect = element("Label", buttonObject, {x = 0, y = 0})
labelRect.anchorMin = {x = 0, y = 0}
labelRect.anchorMax = {x = 1, y = 1}
local label = labelObject:AddComponent("Text")
label.text = "点我"
label.fontSize = 24
label.alignment = CS.Engine.TextAnchor.MiddleCenter
label.raycastTarget = false

local badge = element("Badge", panel, {x = 64, y = 64}, {x = -200, y = 100})
badge:AddComponent("Image").sprite = CS.Engine.Sprite.Load(root .. "/content/builtin/ui/badge.svg")

local clicks = 0
button.onClick:AddListener(function()
  clicks = clicks + 1
  label.text = "已点击 <color=#FFFF00>" .. clicks .. "</color>"
end)

drive.step(1)
assert(drive.active("/Canvas/Panel/Button"), "the button is active")
drive.click("/Canvas/Panel/Button")
assert(clicks == 1, "one click reached the button, not " .. clicks)
assert(drive.text("/Canvas/Panel/Button/Label") == "已点击 <color=#FFFF00>1</color>")

-- A click beside the button reaches nothing.
CS.FarmDrive.Touch({x = 100, y = 650}, true)
drive.step(1)
CS.FarmDrive.Touch({x = 100, y = 650}, false)
drive.step(1)
assert(clicks == 1, "a click on the panel is no click of the button")

local base = os.tmpname()
local file = base .. ".png"
drive.screenshot(file)
local shot = CS.Engine.Texture.Load(file)
os.remove(file)
os.remove(base)
assert(shot:Width() == 1280 and shot:Height() == 720, "the screenshot has the screen's size")

local function near(pixel, r, g, b, what)
  local ok = math.abs(pixel.x - r) < 0.03 and math.abs(pixel.y - g) < 0.03 and math.abs(pixel.z - b) < 0.03
  assert(ok, string.format("%s: got %.2f %.2f %.2f", what, pixel.x, pixel.y, pixel.z))
end
-- The canvas doubles the 640 x 360 layout; screen rows run from the top.
near(shot:GetPixel(40, 40), 0.2, 0.6, 0.3, "the panel")
near(shot:GetPixel(640 - 190, 360 + 120 - 50), 0.8, 0.1, 0.1, "the button's corner")
near(shot:GetPixel(640 - 400, 360 - 200), 1.0, 0.8, 0.0, "the picture's middle")
local lit = 0
for x = 640 - 150, 640 + 150, 2 do
  local p = shot:GetPixel(x, 360 + 120)
  if p.x > 0.9 and p.y > 0.9 then lit = lit + 1 end
end
assert(lit > 5, "the label's glyphs show in white and yellow")
