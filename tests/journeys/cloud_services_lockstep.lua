-- Two client processes in one lock-step room: each logs in, gets ready, gives an input a frame
-- and pops twenty frames; both must pop the same frames, holding both players' inputs.

local server = dofile(FARM_DRIVE_PATH:match("^(.*/)") .. "support/cloud_server.lua")()
local bin, dir = server.bin, server.dir

local function read(path)
  local file = io.open(path)
  if not file then return nil end
  local text = file:read("a")
  file:close()
  return text
end

local function write(path, text)
  local file = assert(io.open(path .. ".part", "w"))
  file:write(text)
  file:close()
  assert(os.rename(path .. ".part", path))
end

local relay = server.address("lockstep")

-- The room, made through the room maker, whose answer comes in the SDK's pump.
assert(CS.Nimbra.INimbra.Instance:Initialize(
  CS.Nimbra.InitializeInfo(7, "0123456789abcdef0123456789abcdef")):IsSuccess())
local ls = CS.Nimbra.LockStep
local maker = ls.LockStepTest()
local room = ls.LockStepCreateRoomInitInfo()
room.UserCount = 2
room.FrameIntervalTimeMs = 30
maker:Initialize(relay, room)
drive.wait(function() maker:Update() return maker:IsFinishedCreated() end, 5)
local users = assert(maker:GetRoomUserCollection(), "the room's players")
assert(#users.RoomUserCollection == 2)

-- Each player is a driver of its own running this script.
local player = [[
local ls = CS.Nimbra.LockStep
local function read(path) local f = io.open(path) local t = f:read("a") f:close() return t end
local steper = ls.LockSteper.Instance
assert(CS.Nimbra.INimbra.Instance:Initialize(
  CS.Nimbra.InitializeInfo(7, "0123456789abcdef0123456789abcdef")):IsSuccess())
assert(steper:Initialize(ls.LockStepInitializeInfo()))
local logged, ready
steper:Login(read(os.getenv("FARM_PLAYER_ACCESS")), function(result) logged = result end)
drive.wait(function() return logged end, 10)
assert(logged:IsSuccess(), logged:ToString())
steper:Ready(function(result) ready = result end)
drive.wait(function() return ready end, 10)
assert(ready:IsSuccess(), ready:ToString())
local tag = os.getenv("FARM_PLAYER_TAG")
local lines = {}
drive.wait(function()
  local frame = steper:PopFrame()
  while frame and #lines < 20 do
    local line = { tostring(frame.FrameId) }
    for i = 1, frame.ValidDataCount do
      local record = frame.DataCollection[i]
      line[#line + 1] = record.PlayerId .. "=" .. record.data:sub(1, record.dataLength)
    end
    lines[#lines + 1] = table.concat(line, " ")
    assert(steper:Input(tag .. #lines, false, 0))
    frame = steper:PopFrame()
  end
  return #lines >= 20
end, 20)
local out = os.getenv("FARM_PLAYER_OUT")
local file = assert(io.open(out .. ".part", "w"))
file:write(table.concat(lines, "\n"))
file:close()
assert(os.rename(out .. ".part", out))
]]
write(dir .. "/player.lua", player)
for i = 1, 2 do
  write(dir .. "/access" .. i, users.RoomUserCollection[i])
  os.execute(string.format(
    "FARM_PLAYER_ACCESS='%s/access%d' FARM_PLAYER_TAG=p%d- FARM_PLAYER_OUT='%s/frames%d' " ..
    "\"%s/farm-drive\" --data-dir '%s/data%d' '%s/player.lua' >'%s/log%d' 2>&1 &",
    dir, i, i, dir, i, bin, dir, i, dir, dir, i))
end

local first, second
local ok = pcall(drive.wait, function()
  first, second = read(dir .. "/frames1"), read(dir .. "/frames2")
  return first and second
end, 30)
assert(ok, "the players did not finish: " .. tostring(read(dir .. "/log1")) ..
  tostring(read(dir .. "/log2")))
assert(first == second, "the two players popped different frames:\n" .. first .. "\n--\n" .. second)
assert(first:find("=p1-", 1, true) and first:find("=p2-", 1, true), "both inputs are in the frames")
assert(first:match("^(%d+)") == "1", "the frames start at 1")
