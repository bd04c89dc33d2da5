-- Starts the development server beside this driver, tied to this process's life, for the journeys
-- of the game-cloud services:
--     local server = dofile(FARM_DRIVE_PATH:match("^(.*/)") .. "support/cloud_server.lua")()
--     conn:Connect(0, server.address("echo"), true)
-- `server.dir` is a scratch folder that goes with the server (which keeps its own files in
-- `dir/server`), and `server.bin` the folder of the programs.
return function()
  local bin = io.popen("dirname \"$(readlink /proc/$PPID/exe)\""):read("l")
  local dir = io.popen("mktemp -d"):read("l")
  os.execute(string.format(
    "(\"%s/farm-devserver\" --dir \"%s/server\" >/dev/null 2>&1 & server=$!; watched=$PPID; " ..
    "while kill -0 $watched 2>/dev/null && kill -0 $server 2>/dev/null; do sleep 0.2; done; " ..
    "kill $server 2>/dev/null; wait $server; rm -rf \"%s\") </dev/null >/dev/null 2>&1 &",
    bin, dir, dir))
  local text
  drive.wait(function()
    local file = io.open(dir .. "/server/deployment.json")
    if file then text = file:read("a"); file:close() end
    return text and text:find("}%s*$")
  end, 20)
  local function address(name) return text:match('"' .. name .. '"%s*:%s*"([^"]*)"') end
  return { bin = bin, dir = dir, address = address }
end
