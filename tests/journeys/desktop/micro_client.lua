-- The desktop micro-client launch from the working directory, which the test fills: first
-- without the program, then with the stand-in under the program's name.
local toasts = {}
embla.hotfix(CS.FarmApplication, "ShowBubbleMessage", function(self, message, delay)
  toasts[#toasts + 1] = message
end)
local function exists(path) local f = io.open(path, "rb") if f then f:close() return true end return false end

local bridge = CS.WebJSAPIManager.One()
bridge:OpenMCWD()
assert(#toasts == 1 and toasts[1] == "牧场微端程序不存在！", "a missing program is reported")
assert(not exists("micro_client_ran.txt"))

os.execute("cp '" .. os.getenv("FARM_MICRO_CLIENT") .. "' Pashmor_latest.exe")
bridge:OpenMCWD()
drive.wait(function() return exists("micro_client_ran.txt") end, 5)
assert(#toasts == 1, "a program that exists starts without a toast")
