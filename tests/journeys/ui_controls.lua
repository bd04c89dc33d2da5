-- The controls' change events as scripts use them: a toggle and an input field through clicks,
-- a dropdown by value, and a picture file that is no picture.
local SO = CS.Engine.SceneObject
local root = FARM_DRIVE_PATH:match("^(.*)/tests/journeys/")

SO.Create("EventSystem"):AddComponent("EventSystem")
local canvasObject = SO.Create("Canvas")
canvasObject:AddComponent("Canvas")

local function element(name, size, position)
  local object = SO.Create(name, canvasObject)
  local rect = object:AddComponent("UiRect")
  rect.sizeDelta = size
  rect.anchoredPosition = position
  object:AddComponent("Image")
  return object
end

local heard = {}
local toggle = element("Toggle", {x = 60, y = 60}, {x = -200, y = 0}):AddComponent("Toggle")
toggle.onValueChanged:AddListener(function(on) heard[#heard + 1] = "toggle " .. tostring(on) end)

local fieldObject = element("Field", {x = 300, y = 50}, {x = 100, y = 0})
local field = fieldObject:AddComponent("InputField")
local shown = SO.Create("Text", fieldObject)
shown:AddComponent("UiRect").sizeDelta = {x = 300, y = 50}
field.textComponent = shown:AddComponent("Text")
field.onValueChanged:AddListener(function(text) heard[#heard + 1] = "field " .. text end)

local dropdown = SO.Create("Dropdown"):AddComponent("Dropdown")
dropdown.options = {"小麦", "玉米", "南瓜"}
dropdown.onValueChanged:AddListener(function(index) heard[#heard + 1] = "dropdown " .. index end)

drive.step(1)
drive.click("/Canvas/Toggle")
assert(toggle.isOn, "a click turns the toggle on")
drive.click("/Canvas/Toggle")
drive.click("/Canvas/Field")
assert(field.isFocused, "a click gives the field the keyboard")
field.text = "胡萝卜"
dropdown.value = 2
dropdown.value = 2
dropdown.value = 9
local expected = {"toggle true", "toggle false", "field 胡萝卜", "dropdown 2"}
assert(#heard == #expected, "heard " .. table.concat(heard, "; "))
for i, line in ipairs(expected) do assert(heard[i] == line, heard[i]) end
assert(drive.text("/Canvas/Field") == "胡萝卜")

-- A touch read from a script.
CS.FarmDrive.Touch({x = 10, y = 20}, true)
drive.step(1)
local touch = CS.Engine.Input.GetTouch(0)
assert(CS.Engine.Input.touchCount == 1 and touch.phase == CS.Engine.TouchPhase.Began)
assert(touch.position.x == 10 and touch.position.y == 20)
CS.FarmDrive.Touch({x = 10, y = 20}, false)
drive.step(2)
assert(CS.Engine.Input.touchCount == 0)

-- A script's file that is no picture fails with a message that names it.
local ok, failure = pcall(CS.Engine.Texture.Load, root .. "/tests/journeys/ui_controls.lua")
assert(not ok and tostring(failure):find("ui_controls.lua", 1, true), tostring(failure))

local atlas = CS.Engine.SpriteAtlas("crops")
atlas:Add(CS.Engine.Sprite.Load(root .. "/content/builtin/ui/badge.svg"))
assert(atlas:GetSprite("badge"):Width() == 64)
assert(atlas:GetSprite("missing") == nil)
