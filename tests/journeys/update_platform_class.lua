-- The update service's platform class as the client starts it: the package's facts come from the
-- main activity's context, and the installer takes the package but installs nothing here.
local Porvin = CS.Nimbra.Porvin.PorvinFunction
local data = CS.Engine.Folders.PersistentDataPath()

assert(Porvin.GetCurrentBundleId() == "com.corvane.kavofarm", tostring(Porvin.GetCurrentBundleId()))
assert(Porvin.GetCurrentVersionCode() == "10000", tostring(Porvin.GetCurrentVersionCode()))
assert(Porvin.GetCurrentVersionApkPath() == CS.Engine.Folders.StreamingAssetsPath())
assert(Porvin.GetCurrentVersionObbPath() == data .. "/obb")
assert(Porvin.GetCurrentSDCardPath() == data)
local expansion = Porvin.GetFirstExtractWzqPath(false, true)
local archive = data .. "/obb/main.10000.com.corvane.kavofarm.obb"
assert(expansion == "apk://" .. archive .. "?assets/first_source.png", tostring(expansion))

local answer = Porvin.InstallApk(data .. "/FarmUpdateTemp/farm.apk")
assert(answer ~= nil and answer ~= 0, "nothing is installed here: " .. tostring(answer))
