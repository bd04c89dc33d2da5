-- The game's start of the game-cloud SDK, as a script sees it: the core, the facade with the
-- game's id and key, the log level and the logger, whose lines arrive in the per-frame pump.
local core = CS.Nimbra.NimbraCore.Instance
assert(core:Initialize() == 0)
local nimbra = CS.Nimbra.INimbra.Instance
local result = nimbra:Initialize(CS.Nimbra.InitializeInfo(7, "0123456789abcdef0123456789abcdef"))
assert(result:IsSuccess(), result:ToString())
core:SetLogLevel(0)

local lines = {}
nimbra:SetLogger(CS.Nimbra.LogPriority.Debug, function(priority, line)
  lines[#lines + 1] = line
end)
assert(CS.Nimbra.ADebug.Level == 0)
local refused = nimbra:Initialize(CS.Nimbra.InitializeInfo(7, "no key"))
assert(refused.ErrorCode == CS.Nimbra.ErrorCode.InvalidArgument, refused:ToString())
assert(#lines == 0, "lines arrive only in the pump")
drive.step(2, 1 / 60)
local found = false
for _, line in ipairs(lines) do
  if line:find("initialisation refused", 1, true) then found = true end
end
assert(found, "the library's line reached the logger")
assert(#nimbra:GetInstanceId() == 32)
assert(CS.Nimbra.Zuvo.Instance:GetNetworkState() == CS.Nimbra.NetworkState.ReachableViaWiFi)
