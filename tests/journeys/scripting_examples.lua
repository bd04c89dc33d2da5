-- Runs every Lua example of docs/scripting.md, in order, so that the document stays true.
local here = debug.getinfo(1, "S").source:sub(2)
local root = here:match("^(.*)/tests/journeys/[^/]+$")
local document = assert(io.open(root .. "/docs/scripting.md")):read("a")
local count = 0
for example in document:gmatch("```lua\n(.-)```") do
  count = count + 1
  local chunk = assert(load(example, "=example " .. count))
  chunk()
  drive.step(60, 1 / 30)
end
assert(count >= 5, "the document's examples were found")
