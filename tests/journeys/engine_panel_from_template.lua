-- A panel made from a template under a scaled canvas: a click through the raycast reaches the
-- template's button, whose listener changes the label, and the screenshot shows the panel, the
-- button, its label and the picture that the template names.
local Engine = CS.Engine
local SO = Engine.SceneObject

SO.Create("EventSystem"):AddComponent("EventSystem")
local canvasObject = SO.Create("Canvas")
canvasObject:AddComponent("Canvas")
local scaler = canvasObject:AddComponent("CanvasScaler")
scaler.uiScaleMode = Engine.CanvasScaleMode.ScaleWithScreenSize
scaler.referenceResolution = {x = 640, y = 360}

local panel = Engine.Resources.Load("Test/Panel", "Template"):Instantiate(canvasObject)
assert(panel:Name() == "Panel", "the instance is named as the template")
local button = panel:FindChild("Button"):GetComponent("Button")
local label = panel:FindChild("Button/Label"):GetComponent("Text")

local clicks = 0
button.onClick:AddListener(function()
  clicks = clicks + 1
  label.text = "已点击 <color=#FFFF00>" .. clicks .. "</color>"
end)

drive.step(1)
assert(drive.active("/Canvas/Panel/Button"), "the button is active")
assert(drive.text("/Canvas/Panel/Button/Label") == "点我")
drive.click("/Canvas/Panel/Button")
assert(clicks == 1, "one click reached the button, not " .. clicks)
assert(drive.text("/Canvas/Panel/Button/Label") == "已点击 <color=#FFFF00>1</color>")

-- A click on the panel beside the button is no click of it.
drive.click("/Canvas/Panel")
assert(clicks == 1, "the panel's centre lies outside the button")

local base = os.tmpname()
local file = base .. ".png"
drive.screenshot(file)
local shot = Engine.Texture.Load(file)
os.remove(file)
os.remove(base)
assert(shot:Width() == 1280 and shot:Height() == 720, "the screenshot has the screen's size")

local function near(pixel, r, g, b, what)
  local ok = math.abs(pixel.x - r) < 0.03 and math.abs(pixel.y - g) < 0.03 and
                 math.abs(pixel.z - b) < 0.03
  assert(ok, string.format("%s: got %.2f %.2f %.2f", what, pixel.x, pixel.y, pixel.z))
end
-- The canvas doubles the 640 x 360 layout; screen rows run from the top.
near(shot:GetPixel(40, 40), 0.2, 0.6, 0.3, "the panel")
near(shot:GetPixel(640 - 190, 360 + 120 - 50), 0.8, 0.1, 0.1, "the button's corner")
near(shot:GetPixel(640 - 400, 360 - 200), 1.0, 0.8, 0.0, "the badge's middle, a picture the template names")

-- World and local points of the button agree.
local buttonTransform = panel:FindChild("Button"):GetTransform()
local world = buttonTransform:TransformPoint({x = 10, y = 5, z = 0})
local back = buttonTransform:InverseTransformPoint(world)
assert(math.abs(back.x - 10) < 1e-3 and math.abs(back.y - 5) < 1e-3, "local to world and back")
local lit = 0
for x = 640 - 150, 640 + 150, 2 do
  local p = shot:GetPixel(x, 360 + 120)
  if p.x > 0.9 and p.y > 0.9 then lit = lit + 1 end
end
assert(lit > 5, "the label's letters show on the button, " .. lit .. " lit")
