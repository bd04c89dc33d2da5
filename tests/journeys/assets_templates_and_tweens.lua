-- A script's road through the asset layer: a built-in template made into objects, tweens and a
-- sequence driven by Lua functions, a callback that destroys what it tweens, and the splash video
-- reporting its end to a Lua handler.
local Engine = CS.Engine

local toast = Engine.Resources.Load("Test/Toast", "Template"):Instantiate(nil)
assert(toast.Name and toast:Name() == "Toast", "the template's object")
assert(toast:FindChild("message") ~= nil, "its child")
local source = toast:GetComponent("AudioSource")
assert(math.abs(source.volume - 0.5) < 1e-6, "a field from the template")

local value = 0
local tween = Engine.Tweens.To(function() return value end, function(v) value = v end, 8, 0.5)
tween:SetEase(CS.Engine.Ease.Linear)
drive.step(2, 0.125)
assert(math.abs(value - 4) < 1e-4, "half way: " .. value)

local order = {}
local transform = toast:GetTransform()
local sequence = Engine.Tweens.MakeSequence()
sequence:Append(Engine.TweenShortcuts.LocalMoveTo(transform, {x = 0, y = 200, z = 0}, 0.5))
sequence:AppendCallback(function()
  order[#order + 1] = "moved"
  toast:Destroy()
end)
sequence:AppendInterval(0.25)
sequence:AppendCallback(function() order[#order + 1] = "after" end)
drive.step(8, 0.125)
assert(#order == 2 and order[1] == "moved" and order[2] == "after", "the sequence's callbacks")
assert(not sequence:IsActive(), "the sequence ended")

local ended = 0
local splash = Engine.SceneObject.Create("AwakeVideo")
local player = splash:AddComponent("VideoPlayer")
player.loopPointReached:Add(function(who)
  ended = ended + 1
  splash:Destroy()
end)
player.clip = Engine.Resources.Load("Video/awake", "VideoClip")
player:Play()
drive.wait(function() return ended == 1 end, 10)
