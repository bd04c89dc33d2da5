-- What a long run watches: the objects in the scene, the Lua heap of the game's environment and
-- of the script's own, and the resident memory, each after a full collection so that garbage
-- not yet collected does not pass for growth.
local figures = {}

figures.canvas = "/UI/Canvas/Panel/GameCanvas"

function figures.gameUp()
  return drive.active(figures.canvas .. "/MainSceneView") and
             not drive.active(figures.canvas .. "/LoginLoadingView")
end

-- The desktop build's start, which needs no sign-in, with the sample game's bundles in place
-- as an update leaves them; returns once the Lua game is up.
function figures.reachGame()
  local files = CS.PersistentAssetsManager.One()
  local root = files:get_AssetBundlesPath()
  local shipped = CS.Engine.Resources.Root():gsub("builtin$", "sample/AssetBundles/")
  files:CreatFileDir(root .. "Module")
  for _, name in ipairs({"Android", "lua", "gameui", "manapoolmainscene"}) do
    local from = assert(io.open(shipped .. "Module/" .. name, "rb"))
    local to = assert(io.open(root .. "Module/" .. name, "wb"))
    to:write(from:read("a"))
    from:close()
    to:close()
  end
  drive.wait(figures.gameUp, 20)
end

function figures.take()
  collectgarbage("collect")
  local host = CS.EmblaManager.One()
  host:DoString("collectgarbage('collect')")
  return {
    objects = CS.FarmDrive.SceneObjectCount(),
    gameLua = host:Collectgarbage_Count(),
    driveLua = collectgarbage("count"),
    resident = CS.FarmDrive.ResidentBytes() / 1048576,
  }
end

function figures.show(label, taken)
  io.stdout:write(string.format("%s: %d scene objects, game Lua %.0f KiB, drive Lua %.0f KiB, " ..
                                "resident %.1f MiB\n", label, taken.objects, taken.gameLua,
                                taken.driveLua, taken.resident))
  io.stdout:flush()
end

-- Growth from `early` to `late` beyond the margins fails. The margins are generous for what
-- allocators and caches keep, and far below what a leak of one screen or one Lua environment
-- per round adds up to over the run.
function figures.assertFlat(early, late, margins)
  local function check(name, unit)
    local grown = late[name] - early[name]
    assert(grown <= margins[name], string.format("%s grew by %.1f %s, more than %.1f", name, grown,
                                                 unit, margins[name]))
  end
  check("objects", "objects")
  check("gameLua", "KiB")
  check("driveLua", "KiB")
  -- A sanitizer's allocator holds on to freed memory; the other figures still tell there.
  if not CS.FarmDrive.Sanitized() then check("resident", "MiB") end
end

return figures
