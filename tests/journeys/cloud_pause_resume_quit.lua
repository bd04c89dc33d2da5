-- The application's pause, resume and quit as the game-cloud SDK meets them, read from what the
-- native libraries note in the log: a connected connector lives through a pause and a resume
-- untouched, and the quit withdraws every peer still announced, ends the library and releases
-- the core, in that order, before anything is torn down.

local server = dofile(FARM_DRIVE_PATH:match("^(.*/)") .. "support/cloud_server.lua")()
local core = CS.Nimbra.NimbraCore.Instance
assert(core:Initialize() == 0)
local nimbra = CS.Nimbra.INimbra.Instance
assert(nimbra:Initialize(CS.Nimbra.InitializeInfo(7, "0123456789abcdef0123456789abcdef")):IsSuccess())

local conn = nimbra:CreateConnector(CS.Nimbra.ConnectorType.Pivlo, false, false, 0)
assert(conn:Initialize(CS.Nimbra.PivloInitInfo()):IsSuccess())
local connected, blocks = false, 0
conn.ConnectEvent:Add(function(result) connected = result:IsSuccess() end)
conn.RecvedDataEvent:Add(function() blocks = blocks + 1 end)
assert(conn:Connect(0, server.address("echo"), true):IsSuccess())
drive.wait(function() return connected end, 5)
local id = conn.ObjectId

-- The lines the libraries and the SDK wrote since `from`, those that name one of `wanted`.
local function heard(from, wanted)
  local found = {}
  for i, line in ipairs(drive.log()) do
    if i > from then
      for _, text in ipairs(wanted) do
        if line:find(text, 1, true) then found[#found + 1] = text end
      end
    end
  end
  return table.concat(found, " | ")
end
local withdrawn = "nimbra: peer " .. id .. " withdrawn"
local watched = { withdrawn, "nimbra: ended", "NimbraCore OnApplicationQuit", "nimbracore: released" }
assert(drive.log()[1], "the log is kept")
local mark = #drive.log()

drive.pause()
drive.pause()
drive.step(3)
drive.resume()
assert(heard(mark, watched) == "", "a pause and a resume withdraw nothing: " .. heard(mark, watched))
assert(conn.Connected, "the connection lived through the pause")
assert(conn:Write("after the pause", -1))
drive.wait(function() return blocks > 0 end, 5)
local ok, buffer, length = conn:Read(string.rep("\0", 64), 0)
assert(ok and buffer:sub(1, length) == "after the pause", "the connector still echoes")

drive.quit()
local expected = withdrawn .. " | nimbra: ended | NimbraCore OnApplicationQuit | nimbracore: released"
assert(heard(mark, watched) == expected, heard(mark, watched))
local ended
for _, line in ipairs(drive.log()) do ended = line:match("nimbra: ended with (%d+) peers announced") or ended end
assert(ended == "0", "no peer was left announced")
drive.quit()
assert(heard(mark, watched) == expected, "the quit comes once")
