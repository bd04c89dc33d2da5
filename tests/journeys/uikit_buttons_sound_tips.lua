-- Buttons bound through the facade, the two sound channels, the grey and colour materials, the
-- tooltips under a touch and the recycling list's cell source, as the Lua game uses them.
local SO = CS.Engine.SceneObject
local app = CS.FarmApplication.One()
CS.Engine.Resources.Load("UI/MainCamera"):Instantiate(nil)
CS.Engine.Resources.Load("UI/UIRoot"):Instantiate(nil)
local game = SO.Find("/UI/Canvas/GameCanvas")
drive.step(1)

local function element(name, size, position, parent)
  local object = SO.Create(name, parent or game)
  local rect = object:AddComponent("UiRect")
  rect.sizeDelta = size
  rect.anchoredPosition = position
  object:AddComponent("Image").color = {x = 0.9, y = 0.7, z = 0.2, w = 1}
  return object
end

local object = element("Button", {x = 200, y = 80}, {x = 0, y = 0})
local button = object:AddComponent("Button")
local path = "/UI/Canvas/GameCanvas/Button"
local clicks, doubles = 0, 0
local function click() clicks = clicks + 1 end
local function double() doubles = doubles + 1 end

-- One click: the action at once, and the click sound on the sound channel.
app:AddBtnListener(object:GetTransform(), click, true, nil, 1)
drive.click(path)
assert(clicks == 1, "the click runs at once")
drive.step(2)
local sound = CS.SoundManager.One()
assert(sound.soundAudioSource.isPlaying, "the click sound plays")
assert(sound.soundAudioSource.clip == sound.audioClipDic[CS.SoundConsts.SOUND_OPEN_MENU])
-- A binding keeps the scale the button has then, so the release must have settled.
drive.step(10, 0.02)

-- A double click runs only the double action; a single one runs the click after the window.
app:AddBtnListener(object:GetTransform(), click, true, double, 2)
assert(button.onClick:GetListenerCount() == 1, "a second binding replaces the first")
drive.click(path)
drive.click(path)
drive.step(1)
assert(doubles == 1 and clicks == 1, "a double click is no single click")
drive.click(path)
drive.step(20, 0.02)
assert(clicks == 1, "the window is still open")
drive.step(10, 0.02)
assert(clicks == 2 and doubles == 1, "a single click after the window")

-- A triple-click attempt with two clicks is dropped after the window, without any action.
app:AddBtnListener(object:GetTransform(), click, true, double, 3)
drive.click(path)
drive.click(path)
drive.step(30, 0.02)
local controller = object:GetComponent("ButtonController")
assert(clicks == 2 and doubles == 1 and controller._currentMultipleClickNum == 0)

-- With neither action there is no listener at all; without the animation a press keeps scale.
app:AddBtnListener(object:GetTransform(), nil, false, nil, 1)
assert(button.onClick:GetListenerCount() == 0)
CS.FarmDrive.Touch(CS.FarmDrive.ScreenCentre(path), true)
drive.step(10, 0.02)
assert(object:GetTransform():LocalScale().x == 1, "no press animation: " .. object:GetTransform():LocalScale().x)
CS.FarmDrive.Touch(CS.FarmDrive.ScreenCentre(path), false)
drive.step(1)
app:AddBtnListener(object:GetTransform(), click, true, nil, 1)
CS.FarmDrive.Touch(CS.FarmDrive.ScreenCentre(path), true)
drive.step(10, 0.02)
assert(math.abs(object:GetTransform():LocalScale().x - 0.97) < 1e-4, "pressed in")
CS.FarmDrive.Touch(CS.FarmDrive.ScreenCentre(path), false)
drive.step(10, 0.02)
assert(math.abs(object:GetTransform():LocalScale().x - 1) < 1e-4, "back out")

local plain = element("Plain", {x = 10, y = 10}, {x = 300, y = 0})
app:AddBtnListener(plain:GetTransform(), click, true, nil, 1)
local logged = false
for _, line in ipairs(drive.log()) do logged = logged or line:find("Plain btn null", 1, true) ~= nil end
assert(logged, "a node without a button is logged")

-- Music: switched off it plays nothing but remembers the name; switched on it plays that.
assert(sound:CheckPlay(0) and sound:CheckPlay(1), "both channels are on until set")
sound:SetPlaySound(0, false)
local settings = CS.PersistentAssetsManager.One()
assert(not sound:CheckPlay(0) and settings:GetAppData("musicLimit") == "0")
sound:Play(CS.SoundConsts.MUSIC_MAIN, 0)
drive.step(2)
assert(sound.currentMusic == "Sound/Music/main" and not sound.musicAudioSource.isPlaying)
sound:SetPlaySound(0, true)
assert(settings:GetAppData("musicLimit") == "1")
drive.step(2)
assert(sound.musicAudioSource.isPlaying, "the remembered music plays")
sound:Play(CS.SoundConsts.SOUND_PLANT, 1)
sound:Play(CS.SoundConsts.SOUND_PLANT, 1)
drive.step(2)
assert(sound.soundAudioSource.clip:Name() == "SE001", "two loads of one clip play it")
-- Clips load through the hookable resource load, which a script may replace.
local asked = {}
embla.hotfix(CS.ResourcesManager, "LoadAssetAsync", function(_, name) asked[#asked + 1] = name end)
sound:Play(CS.SoundConsts.SOUND_GET_FISH, 1)
drive.step(2)
embla.hotfix(CS.ResourcesManager, "LoadAssetAsync", nil)
assert(asked[1] == CS.SoundConsts.SOUND_GET_FISH, "the clip was asked of the resource load")

-- Grey and colour materials.
local images = CS.ImageMaterialController.One()
app:DisableSprite(object:GetTransform(), false)
local image = object:GetComponent("Image")
assert(image.material:Name() == "Material/GrayImage" and not image.raycastTarget)
-- The field shares its name with the component's own operation, so scripts read it by access.
assert(embla.access(controller, "IsEnabled") == false)
app:EnabledSprite(object:GetTransform())
assert(image.material == nil and image.raycastTarget and embla.access(controller, "IsEnabled"))
app:DisableSprite(object:GetTransform(), true)
assert(image.raycastTarget, "greyed but still touchable")
app:EnabledSprite(object:GetTransform())
for _, case in ipairs({{0, 0, 1.0, 0.5}, {180, 100, 0.5, 1.0}, {-90, -100, 0.75, 0.0}}) do
  images:ChangeImageColor_HSBC(object:GetTransform(), 0, 0, case[2], case[1])
  assert(math.abs(image.material:GetFloat("_Hue") - case[3]) < 1e-6, "hue " .. case[1])
  assert(math.abs(image.material:GetFloat("_Saturation") - case[4]) < 1e-6)
end
assert(not pcall(images.ChangeImageColor_HSBC, images, game:GetTransform(), 0, 0, 0, 0),
  "a node without an image is an error")

-- Tooltips: the last registration's text wins; clearing one group drops the node's tip.
app:RegisterToolTips(object:GetTransform(), "浇水可以让作物长得更快", "A")
app:RegisterToolTips(object:GetTransform(), "成熟后记得收获", "B")
app:RegisterNumToolTips(object:GetTransform(), "+25", "B")
CS.FarmDrive.Touch(CS.FarmDrive.ScreenCentre(path), true)
drive.step(1)
assert(drive.active("/UI/Canvas/ToolTips/MsgTips") and not drive.active("/UI/Canvas/ToolTips/NumTips"))
assert(drive.text("/UI/Canvas/ToolTips/MsgTips/message") == "成熟后记得收获")
CS.FarmDrive.Touch(CS.FarmDrive.ScreenCentre(path), false)
drive.step(1)
app:ShowBubbleMessage("收获了 12 个南瓜", 0)
drive.step(40, 0.02)
local shot = os.getenv("UIKIT_SHOTS")
if shot then drive.screenshot(shot .. "/tips_16x9.png") end
local tips = CS.ToolTipsManager.One()
assert(tips:GetAllTipsGroup() == "A, B, ")
-- Scripts read the registry itself, keyed by node.
assert(tips.tipsAndTransformDic[object:GetTransform()] == "成熟后记得收获")
assert(tips.numTipsAndTransformDic[object:GetTransform()] == "+25")
app:ClearGroupToolTips("A")
assert(tips:GetTips(object:GetTransform()) == nil and tips:GetNumTips(object:GetTransform()) == nil)
assert(tips:GetAllTipsGroup() == "B, ", "the node's tips went with group A")
app:RegisterNumToolTips(object:GetTransform(), "+25", "B")
CS.FarmDrive.Touch(CS.FarmDrive.ScreenCentre(path), true)
drive.step(1)
assert(drive.active("/UI/Canvas/ToolTips/NumTips") and not drive.active("/UI/Canvas/ToolTips/MsgTips"))
assert(drive.text("/UI/Canvas/ToolTips/NumTips/message") == "+25")
CS.FarmDrive.Touch(CS.FarmDrive.ScreenCentre(path), false)
drive.step(1)

-- A touch at the bottom right opens the message tip up and to the left of the finger.
local corner = element("Corner", {x = 60, y = 60}, {x = 600, y = -320})
app:RegisterToolTips(corner:GetTransform(), "角落", "C")
CS.FarmDrive.Touch({x = 1250, y = 30}, true)
drive.step(1)
local pivot = SO.Find("/UI/Canvas/ToolTips/MsgTips"):GetComponent("UiRect").pivot
assert(pivot.x == 1 and pivot.y == 0, "pivot " .. pivot.x .. ", " .. pivot.y)
CS.FarmDrive.Touch({x = 1250, y = 30}, false)
drive.step(1)
app:UnRegisterToolTips(corner:GetTransform(), "C")
assert(tips:GetTips(corner:GetTransform()) == nil and #tips.groupDic["C"] == 1)
-- Without a group nothing is stored; an unknown group is named in the log.
app:RegisterToolTips(corner:GetTransform(), "无组", "")
app:RegisterNumToolTips(corner:GetTransform(), "+1", "")
app:UnRegisterToolTips(corner:GetTransform(), "D")
app:ClearGroupToolTips("D")
assert(tips:GetTips(corner:GetTransform()) == nil and tips:GetNumTips(corner:GetTransform()) == nil)
local refusals = {}
for _, line in ipairs(drive.log()) do
  if line:find("Not group", 1, true) or line:find("Not Found group D", 1, true) then
    refusals[#refusals + 1] = line
  end
end
assert(#refusals == 4, table.concat(refusals, " | "))

-- The recycling list asks its controller for cells; the callback gets indices from 1.
local list = SO.Create("List", game)
local listRect = list:AddComponent("UiRect")
listRect.sizeDelta = {x = 600, y = 200}
local recycling = list:AddComponent("RecyclingList")
recycling.horizontal = false
local content = SO.Create("Content", list):AddComponent("UiRect")
content.anchorMin = {x = 0, y = 1}
content.anchorMax = {x = 1, y = 1}
content.pivot = {x = 0.5, y = 1}
recycling.content = content
local cells = list:AddComponent("ScrollViewController")
cells.itemCell = CS.Engine.Resources.Load("UI/ShowBubbleMessage")
local filled = {}
cells:AddCellListener(function(cell, index) filled[#filled + 1] = index end)
cells:SetCellCount(30, true)
cells:Show()
drive.step(1)
assert(filled[1] == 1 and cells:GetItem(1) ~= nil, "the first cell is number 1")
cells:SrollToCellWithinTime(20, 0)
drive.step(2)
assert(cells:GetItem(1) == nil and cells:GetItem(21) ~= nil, "cells are recycled")
assert(cells.ls:VisibleCellCount() < 30)

-- Icons keep their aspect.
local icon = element("Icon", {x = 100, y = 50}, {x = 0, y = 200})
CS.TransformExpand.ResetIconRect(icon:GetTransform(), 80, 80)
local size = icon:GetComponent("UiRect"):Size()
assert(size.x == 80 and size.y == 40, size.x .. "x" .. size.y)
for _, case in ipairs({{200, 100, 100, 80, 100, 50}, {100, 200, 80, 100, 50, 100},
                       {100, 50, 100, 80, 100, 50}}) do
  local rect = icon:GetComponent("UiRect")
  rect.sizeDelta = {x = case[1], y = case[2]}
  app:ResetIconRect(icon:GetTransform(), case[3], case[4])
  local fitted = rect:Size()
  assert(fitted.x == case[5] and fitted.y == case[6], "facade fit " .. fitted.x .. "x" .. fitted.y)
end
-- An empty icon stays empty rather than taking a size that is not a number.
icon:GetComponent("UiRect").sizeDelta = {x = 0, y = 0}
CS.TransformExpand.ResetIconRect(icon:GetTransform(), 80, 80)
local empty = icon:GetComponent("UiRect"):Size()
assert(empty.x == 0 and empty.y == 0, "empty icon " .. empty.x .. "x" .. empty.y)

-- A dragged element follows the finger from where it was grabbed; its button is off meanwhile.
local handle = element("Handle", {x = 100, y = 100}, {x = -400, y = 0})
local handleButton = handle:AddComponent("Button")
handle:AddComponent("UIDragController")
drive.step(1)
local grab = CS.FarmDrive.ScreenCentre("/UI/Canvas/GameCanvas/Handle")
CS.FarmDrive.Finger(0, {x = grab.x + 20, y = grab.y}, "press")
drive.step(1)
CS.FarmDrive.Finger(0, {x = grab.x + 80, y = grab.y + 40}, "move")
drive.step(1)
assert(not handleButton.interactable, "no click at the end of a drag")
local moved = handle:GetComponent("UiRect").anchoredPosition
assert(math.abs(moved.x - -340) < 1e-3 and math.abs(moved.y - 40) < 1e-3, moved.x .. ", " .. moved.y)
CS.FarmDrive.Finger(0, {x = grab.x + 80, y = grab.y + 40}, "release")
drive.step(1)
assert(handleButton.interactable)

-- Lists, buttons and dragged elements go cleanly.
list:Destroy()
object:Destroy()
handle:Destroy()
drive.step(2)

-- The facade's UI camera is the one under "/UI", found again once the cached one is gone.
assert(app:GetUICamera() == nil, "the canvas has no camera of its own yet")
local firstObject = SO.Create("UICamera", SO.Find("/UI"))
local first = firstObject:AddComponent("Camera")
assert(rawequal(app:GetUICamera(), first))
firstObject:Destroy()
local second = SO.Create("UICamera", SO.Find("/UI")):AddComponent("Camera")
assert(rawequal(app:GetUICamera(), second), "a destroyed camera is looked up again")
