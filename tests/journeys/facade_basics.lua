-- The facade as the Lua game uses it: build facts, versions, the server clock and the constants.
local app = CS.FarmApplication.One()
assert(app:GetPlatform() == 14 and app:CheckReleaseApp() and not app:CheckDebugApp())
assert(app.currentAppVersion == "1.0.0.0")
assert(app.latestAppVersion == app.currentAppVersion and not app:CheckUpdateApp())
app.latestAppVersion = "1.0.1"
assert(app:CheckUpdateApp(), "1.0.1 is newer than 1.0.0.0")
app.latestAppVersion = "1.0"
assert(not app:CheckUpdateApp(), "1.0 is older than 1.0.0.0")
assert(not pcall(function() app.latestAppVersion = "x.y" return app:CheckUpdateApp() end))

assert(app.currentAssetsVersion == "0.0.0.0", "a fresh install has no resources yet")
assert(CS.PersistentAssetsManager.One():GetAppData("currentAssetsVersion") == "0.0.0.0")
assert(not pcall(app.CheckUpdateAssets, app), "no latest resource version is known yet")
app.latestAssetsVersion = "1.0.0.1"
assert(app:CheckUpdateAssets())
app.currentAssetsVersion = "1.0.0.1"
assert(not app:CheckUpdateAssets())
assert(not app:CheckPreReleaseApp())

drive.step(1, 12.7)
app:SetServerTime(1000)
drive.step(1, 2.5)
assert(app:GetServerTime() == 1003, "whole seconds of unscaled time: " .. app:GetServerTime())
CS.Engine.Time.SetTimeScale(0)
drive.step(1, 1)
assert(app:GetServerTime() == 1004, "the clock runs while the game is paused")
CS.Engine.Time.SetTimeScale(1)

for _, case in ipairs({{255, 16, "ff"}, {-1, 16, "ffffffff"}, {5, 2, "101"}, {8, 8, "10"}, {-7, 10, "-7"}}) do
  assert(app:Convert(case[1], case[2]) == case[3], case[3])
end
assert(not pcall(app.Convert, app, 1, 3), "another base is an argument error")

assert(CS.Consts.getLandTypeStr(3) == "gloden" and CS.Consts.getLandTypeStr(17) == "normal")
assert(CS.Consts.LAND_TYPE_NEWBLACK == 32 and CS.Consts.ITEM_TYPE_SEED == "1")
assert(CS.FarmItemType.YPE_PASTURE_PERFORME == 116 and CS.FarmItemType.ITEM_ID_GOLDEN_GLOVE == 85)
assert(rawequal(app.moduleManager, CS.ModuleManager.One()))
assert(app:CheckNull(nil) and not app:CheckNull(app))
-- A destroyed object counts as none; other operations still refuse it with a clear error.
local gone = CS.Engine.SceneObject.Create("Gone")
gone:Destroy()
drive.step(1)
assert(app:CheckNull(gone))
local ok, failure = pcall(function() gone:SetActive(true) end)
assert(not ok and tostring(failure):find("destroyed"), tostring(failure))

drive.step(120, 1 / 50)
assert(math.abs(app.fps - 50) <= 5, "smoothed rate " .. app.fps)
-- Frames too short to measure give a very high rate, never one that wrapped round.
drive.step(400, 1e-12)
assert(app.fps >= 1000000, "rate of frames too short to measure " .. app.fps)
drive.step(120, 1 / 50)

-- The frame-rate choice: none stored gives type 2, 60 frames a second, and stores it.
local rates = CS.FrameRateManager.One()
assert(rates:GetCurrentFrameRateType() == 2 and rates:GetCurrentFrameRate() == 60)
assert(CS.PersistentAssetsManager.One():GetAppData("currentFrameRateType") == "2")
rates:SetCurrentFrameRateType(3)
assert(rates:GetCurrentFrameRate() == 120 and CS.Engine.Screen.TargetFrameRate() == 120)
rates:SetFrameRate()
assert(CS.Engine.Device.VSyncCount() == 0)

-- The constant holders and CommonApi have a constructor hook too.
local made = {}
for _, holder in ipairs({CS.Consts, CS.FarmItemType, CS.CommonApi}) do
  embla.hotfix(holder, ".ctor", function(self) made[#made + 1] = self end)
end
CS.Consts()
CS.FarmItemType()
assert(#made == 2, "each constructor ran its hook")
for _, holder in ipairs({CS.Consts, CS.FarmItemType, CS.CommonApi}) do embla.hotfix(holder, ".ctor", nil) end

-- The platform codes are constants of the class, which a hotfix reaches once it opens it.
embla.private_accessible(CS.FarmApplication)
assert(embla.access(CS.FarmApplication, "platform_Android") == 14)
assert(embla.access(CS.FarmApplication, "platform_StandAlone") == 10)
