-- Player names and portraits against the development server, whose first nickname answer is
-- refused and whose second fails (set up by the test), and whose portrait of player 13 fails. Names are asked in one
-- request for the ids not known yet; portraits are downloaded once and kept in memory.
local Engine = CS.Engine
local SO = Engine.SceneObject
local app = CS.FarmApplication.One()
local players = app.playerHeadAndNameManager
assert(players == CS.PlayerHeadAndNameManager.One())

local toasts = {}
embla.hotfix(CS.FarmApplication, "ShowBubbleMessage", function(self, message, delay)
  toasts[#toasts + 1] = message
end)

local overlayHidden = 0
embla.hotfix(CS.FarmApplication, "UnShowLoading", function(self) overlayHidden = overlayHidden + 1 end)

local answers = {}
local function recorder(tag)
  return function(cache) answers[#answers + 1] = {tag = tag, cache = cache} end
end
local function count(t) local n = 0 for _ in pairs(t) do n = n + 1 end return n end

-- The refused answer: a toast, and the callback does not run.
players:getNickNameList({"1"}, recorder("refused"))
drive.wait(function() return #toasts > 0 end)
assert(toasts[1] == "获取名字失败！" and #answers == 0, "a refused answer reaches no callback")
assert(overlayHidden == 0, "a refused answer leaves the overlay")

-- A failed request: the same toast, and the overlay hidden.
players:getNickNameList({"2"}, recorder("failed"))
drive.wait(function() return #toasts > 1 end)
assert(toasts[2] == "获取名字失败！" and overlayHidden == 1 and #answers == 0)

-- 5, 5, 7 make one request for 5,7 (the test reads it at the server); a second query before the
-- answer takes it over.
players:SetPlayerName("11", "")
players:getNickNameList({"5", "5", "7", "11"}, recorder("first"))
assert(players.tempSArr == "5,7,11", players.tempSArr)
players:getNickNameList({"5", "7", "11"}, recorder("second"))
drive.wait(function() return #answers >= 2 end)
drive.step(5)
assert(#answers == 2, "each answer goes to the one pending callback")
assert(answers[1].tag == "second" and answers[2].tag == "second")
local cache = answers[2].cache
assert(cache["5"].name == "农场主5" and cache["7"].name == "农场主7", "the answer names both")
assert(cache["7"].headUrl:find("^https://avatar4%.farm%.localhost:%d+/orvale/7/7/100$"), cache["7"].headUrl)
assert(cache["11"].name == "农场主11" and cache["11"].headUrl == "", "a name given here keeps no portrait")
assert(players:GetPlayerName("5") == "农场主5" and players:GetPlayerName("8") == "")

-- Everything known: no request, and the answer comes at once.
players:getNickNameList({"7", "5"}, recorder("cached"))
assert(#answers == 3 and answers[3].tag == "cached" and count(answers[3].cache) == 3)

-- Leading zeros do not change the portrait.
assert(players:getUserPortraitUrlBy("007") == players:getUserPortraitUrlBy("7"))
assert(not pcall(function() return players:getUserPortraitUrlBy("4294967296") end))
assert(not pcall(function() return players:getUserPortraitUrlBy("farmer") end))

-- Portraits: one download, then memory.
local heads = {}
players:GetHead("7", function(sprite) heads[#heads + 1] = sprite end, nil)
drive.wait(function() return #heads == 1 end)
players:GetHead("7", function(sprite) heads[#heads + 1] = sprite end, nil)
assert(#heads == 2 and heads[2] == heads[1], "the second portrait comes from memory at once")
players:GetHead("5", function(sprite) heads[#heads + 1] = sprite end, nil)
drive.wait(function() return #heads == 3 end)

local failed = 0
players:GetHead("13", function() error("no portrait of 13 exists") end, function() failed = failed + 1 end)
drive.wait(function() return failed == 1 end)
assert(toasts[#toasts] == "获取头像失败！" and players:GetSprite("13") == nil and overlayHidden == 2)

-- An answer without its list, or with an entry without an id, is an error.
assert(not pcall(function() players:onGetNickBack({ecode = 0}) end))
assert(not pcall(function() players:onGetNickBack({ecode = "0", name = {{nick = "无名"}}}) end))

-- A friend list with the names and portraits, for the screenshot.
SO.Create("EventSystem"):AddComponent("EventSystem")
local canvas = SO.Create("Canvas")
canvas:AddComponent("Canvas")
local scaler = canvas:AddComponent("CanvasScaler")
scaler.uiScaleMode = Engine.CanvasScaleMode.ScaleWithScreenSize
scaler.referenceResolution = {x = 640, y = 360}
for row, uin in ipairs({"5", "7"}) do
  local item = SO.Create("Friend" .. uin, canvas)
  local rect = item:AddComponent("UiRect")
  rect.sizeDelta = {x = 300, y = 110}
  rect.anchoredPosition = {x = 0, y = 70 - (row - 1) * 130}
  item:AddComponent("Image").color = {x = 0.95, y = 0.9, z = 0.75, w = 1}
  local head = SO.Create("Head", item)
  local headRect = head:AddComponent("UiRect")
  headRect.sizeDelta = {x = 100, y = 100}
  headRect.anchoredPosition = {x = -95, y = 0}
  head:AddComponent("Image").sprite = players:GetSprite(uin)
  local label = SO.Create("Name", item)
  local labelRect = label:AddComponent("UiRect")
  labelRect.sizeDelta = {x = 180, y = 40}
  labelRect.anchoredPosition = {x = 50, y = 0}
  local text = label:AddComponent("Text")
  text.text = players:GetPlayerName(uin)
  text.fontSize = 24
  text.color = {x = 0.3, y = 0.2, z = 0.1, w = 1}
end
drive.step(1)
assert(drive.text("/Canvas/Friend7/Name") == "农场主7")
local shots = os.getenv("FARM_SHOTS")
if shots then drive.screenshot(shots .. "/player_names.png") end
