-- A script's echo over the connection server's three roads: a block over TCP, a datagram over
-- UDP and a gateway message with its metadata, against a development server of its own.

local server = dofile(FARM_DRIVE_PATH:match("^(.*/)") .. "support/cloud_server.lua")()
local nimbra = CS.Nimbra.INimbra.Instance
assert(nimbra:Initialize(CS.Nimbra.InitializeInfo(7, "0123456789abcdef0123456789abcdef")):IsSuccess())

local conn = nimbra:CreateConnector(CS.Nimbra.ConnectorType.Pivlo, false, false, 0)
assert(conn:Initialize(CS.Nimbra.PivloInitInfo()):IsSuccess())
local connected, blocks, datagrams = false, 0, 0
conn.ConnectEvent:Add(function(result) connected = result:IsSuccess() end)
conn.RecvedDataEvent:Add(function() blocks = blocks + 1 end)
conn.RecvedUDPDataEvent:Add(function() datagrams = datagrams + 1 end)
assert(conn:Connect(0, server.address("echo"), true):IsSuccess())
drive.wait(function() return connected end, 5)

assert(conn:Write("from the farm", -1))
drive.wait(function() return blocks > 0 end, 5)
local ok, buffer, length = conn:Read(string.rep("\0", 64), 0)
assert(ok and buffer:sub(1, length) == "from the farm", "the block came back")

assert(conn:WriteUDP("a datagram", -1, 0))
drive.wait(function() return datagrams > 0 end, 5)
ok, buffer, length = conn:ReadUDP(string.rep("\0", 64), 0)
assert(ok and buffer:sub(1, length) == "a datagram", "the datagram came back")
nimbra:DestroyConnector(conn)

local gate = nimbra:CreateK9xConnector(false)
assert(gate:Initialize(CS.Nimbra.K9xConnectorInitInfo()):IsSuccess())
local gateConnected, messages = false, 0
gate.ConnectEvent:Add(function(result) gateConnected = result:IsSuccess() end)
gate.RecvedDataEvent:Add(function() messages = messages + 1 end)
assert(gate:Connect(server.address("gateway"), true):IsSuccess())
drive.wait(function() return gateConnected end, 5)
local message = CS.Nimbra.K9xConnMessage()
message.Msg = "seeds and water"
message.Len = 5
message.ServiceName = "market"
message.MD = { lot = "12" }
assert(gate:Write(message))
drive.wait(function() return messages > 0 end, 5)
local reply = CS.Nimbra.K9xConnMessage(64)
assert(gate:Read(reply))
assert(reply.Len == 5 and reply.Msg:sub(1, reply.Len) == "seeds", "only the first five bytes go")
assert(reply.ServiceName == "market" and reply.MD.lot == "12")
nimbra:DestroyK9xConnector(gate)
