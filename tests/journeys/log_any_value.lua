-- The game's log takes a value of any kind from a script and writes its text form.
local FarmDebugger = CS.FarmDebugger
FarmDebugger.Log(nil)
FarmDebugger.Log(true)
FarmDebugger.LogWarning(12.5)
FarmDebugger.LogError({})
FarmDebugger.Log("plain")
local written = {}
for _, line in ipairs(drive.log()) do written[line:match("^table: ") and "table" or line] = true end
for _, text in ipairs({"Null", "True", "12.5", "table", "plain"}) do
  assert(written[text], text .. " was not logged")
end

-- A hotfix of the log receives the text.
local seen
embla.hotfix(FarmDebugger, "Log", function(message) seen = message end)
FarmDebugger.Log(false)
embla.hotfix(FarmDebugger, "Log", nil)
assert(seen == "False", tostring(seen))
