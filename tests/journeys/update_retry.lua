-- farm-drive: --package no-such-package
-- The update manager as the start screen's steps call it from a script: the three callbacks, a
-- first extraction whose packaged archive is missing, which ends in the retry alert rather than a
-- still screen, a retry that copies again, and the cancel that quits.
local manager = CS.KavoFarmPorvinManager.One()
assert(CS.KavoFarmPorvinManager.GetFileSize(1536) == "1.50K")
assert(CS.KavoFarmPorvinManager.GetFileSize(1023) == "1023B")

-- The alert's buttons are host actions, which a script hands back to the host to run.
local function press(action)
  CS.Engine.MainThread.Post(action)
  drive.step(1)
end

local progress, alerts, ends = {}, {}, 0
manager:InitUpdateCallBack(function(text, fraction)
  progress[#progress + 1] = text
end, function(msg, confirm, onConfirm, cancel, onCancel)
  alerts[#alerts + 1] = {msg = msg, confirm = confirm, onConfirm = onConfirm, cancel = cancel,
                         onCancel = onCancel}
end, function()
  ends = ends + 1
end)

manager:FirstExtractApp()
drive.wait(function() return #alerts > 0 end, 5)
assert(alerts[1].msg == "更新失败,更新错误:0，是否重试？", alerts[1].msg)
assert(alerts[1].confirm == "重试" and alerts[1].cancel == "取消")
assert(not manager.isUpdating and ends == 0)
local store = CS.PersistentAssetsManager.One()
assert(store:GetAppData("firstExtractVersion") == "", "nothing was extracted")

press(alerts[1].onConfirm)
drive.wait(function() return #alerts > 1 end, 5)
assert(alerts[2].msg == alerts[1].msg, "the retry copied again and failed again")
press(alerts[2].onCancel)
assert(not manager.isUpdating and ends == 0)
assert(CS.Engine.Loop.QuitRequested(), "cancel quits the game")
local failures = 0
for _, line in ipairs(drive.log()) do
  if line:find("CopyFileFromAssets failed", 1, true) then failures = failures + 1 end
end
assert(failures == 2, "each try copied and failed")
-- Scripts may end a request themselves.
manager:ResetParam()
manager:StopUpdateService()
assert(not manager.isUpdating)
manager:RemoveUpdateCallBack()
manager:Dispose()
