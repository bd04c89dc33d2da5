-- Starts the development server beside this driver, tied to this process's life, and gives the
-- addresses of its connection-server sockets. For the journeys of the game-cloud services:
--     local sockets = dofile(FARM_DRIVE_PATH:match("^(.*/)") .. "support/cloud_server.lua")()
return function()
  local bin = io.popen("dirname \"$(readlink /proc/$PPID/exe)\""):read("l")
  local dir = io.popen("mktemp -d"):read("l")
  os.execute(string.format(
    "(\"%s/farm-devserver\" --dir \"%s\" >/dev/null 2>&1 & server=$!; watched=$PPID; " ..
    "while kill -0 $watched 2>/dev/null && kill -0 $server 2>/dev/null; do sleep 0.2; done; " ..
    "kill $server 2>/dev/null; wait $server; rm -rf \"%s\") </dev/null >/dev/null 2>&1 &",
    bin, dir, dir))
  local text
  drive.wait(function()
    local file = io.open(dir .. "/deployment.json")
    if file then text = file:read("a"); file:close() end
    return text and text:find("}%s*$")
  end, 20)
  local function field(name) return text:match('"' .. name .. '"%s*:%s*"([^"]*)"') end
  return { echo = field("echo"), udp = field("udp"), gateway = field("gateway") }
end
