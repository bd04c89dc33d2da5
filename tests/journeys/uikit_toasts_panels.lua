-- The UI kit as the game drives it: the toast queue's timeline, a panel's close button, the
-- request overlay's delayed spinner and the panel maker.
local SO = CS.Engine.SceneObject
local app = CS.FarmApplication.One()
CS.Engine.Resources.Load("UI/MainCamera"):Instantiate(nil)
CS.Engine.Resources.Load("UI/UIRoot"):Instantiate(nil)
drive.step(1)

local tips = SO.Find("/UI/Canvas/TipsCanvas")
local function toasts()
  local texts = {}
  for i = 0, tips:ChildCount() - 1 do
    local child = tips:Child(i)
    texts[#texts + 1] = child:FindChild("message"):GetComponent("Text").text
  end
  return table.concat(texts, ",")
end

-- Three toasts in one frame start 0.5 s apart and each goes 2.1 s after its start.
for _, text in ipairs({"一", "二", "三"}) do app:ShowBubbleMessage(text, 0) end
assert(toasts() == "一", "only the first toast starts: " .. toasts())
drive.step(26, 0.02) -- 0.52 s
assert(toasts() == "一,二", "the second starts as the first has faded in: " .. toasts())
drive.step(26, 0.02) -- 1.04 s
assert(toasts() == "一,二,三", toasts())
drive.step(54, 0.02) -- 2.12 s
assert(toasts() == "二,三", "the first toast is gone after 2.1 s: " .. toasts())
drive.step(60, 0.02)
assert(toasts() == "", "all gone: " .. toasts())
assert(#CS.BubbleMessageManager.One()._msgList == 0)

-- A delayed toast holds the queue: the next one starts 0.5 s after it begins its animation.
app:ShowBubbleMessage("稍后", 2)
app:ShowBubbleMessage("随后", 0)
local delayed = tips:Child(0)
local function seen()
  return delayed:IsActiveInHierarchy() and delayed:GetComponent("FadeGroup").alpha > 0
end
drive.step(1)
assert(toasts() == "稍后" and not seen(), "a delayed toast is out of sight at first")
drive.step(95, 0.02) -- 1.92 s
assert(not seen(), "a delayed toast stays out of sight through its delay")
drive.step(24, 0.02) -- 2.4 s
assert(toasts() == "稍后", toasts())
assert(seen(), "the delayed toast fades in once its delay ends")
drive.step(10, 0.02) -- 2.6 s
assert(toasts() == "稍后,随后", toasts())
drive.step(200, 0.02)

-- A panel: its background's close button closes it, through the facade's button binding.
local panel = SO.Create("Panel", SO.Find("/UI/Canvas/GameCanvas"))
panel:AddComponent("UiRect").sizeDelta = {x = 400, y = 300}
local background = SO.Create("PopBG", panel)
background:AddComponent("UiRect").sizeDelta = {x = 400, y = 300}
local close = SO.Create("CloseBtn", background)
close:AddComponent("UiRect").sizeDelta = {x = 60, y = 60}
close:AddComponent("Image")
close:AddComponent("Button")
local controller = panel:AddComponent("UIBaseController")
assert(controller.PopBG == background:GetTransform() and controller._app == app)
drive.step(1)
drive.click("/UI/Canvas/GameCanvas/Panel/PopBG/CloseBtn")
drive.step(1)
assert(not drive.active("/UI/Canvas/GameCanvas/Panel"), "the close button closed the panel")

-- The request overlay shows its spinner after half a second of active overlay; the counted
-- time carries over a second request but not an end.
local overlay = CS.ModuleManager.One():getModule("ShowLoadingController")
assert(not drive.active("/UI/Canvas/Loading"), "hidden on its first frame")
overlay:ShowLoading(true)
drive.step(15, 0.02)
overlay:UnShowLoading()
overlay:ShowLoading(true)
drive.step(20, 0.02)
assert(not drive.active("/UI/Canvas/Loading/loading"), "an end counts from 0 again")
overlay:ShowLoading(false)
overlay:ShowLoading(true)
drive.step(6, 0.02)
assert(drive.active("/UI/Canvas/Loading/loading"), "0.4 + 0.12 s of active overlay")
overlay:UnShowLoading()

-- The panel maker names panels after their template and keeps the names, in order.
local maker = app.prefabsManager
local toast = CS.Engine.Resources.Load("UI/ShowBubbleMessage")
local parent = SO.Find("/UI/Canvas/GameCanvas")
local first = maker:NewPanel(toast, parent:GetTransform(), 1)
local second = maker:NewPanel(toast, parent:GetTransform(), 2)
assert(parent:Child(0) == second and parent:Child(1) == first, "2 places a panel first")
assert(maker.OpenViewArr == "ShowBubbleMessage,ShowBubbleMessage,", maker.OpenViewArr)
local cell = maker:NewCell(toast, "Cell", parent:GetTransform(), 2)
assert(parent:Child(2) == cell and cell:GetTransform().anchoredPosition.x == 0)
