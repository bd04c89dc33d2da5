#pragma once

namespace Embla {

/// The Lua half of the binding, run once as the chunk "Init" when an environment is made.
inline constexpr const char* kInitScript = R"lua(
local embla = embla
local rawget, rawset, setmetatable, type, error, pcall = rawget, rawset, setmetatable, type, error, pcall

-- A namespace keeps what it found in a table of its own, so that every assignment into it reaches
-- __newindex and is refused.
local function namespace(prefix)
  local found = {}
  return setmetatable({}, {
    __index = function(_, key)
      if type(key) ~= "string" then return nil end
      local entry = found[key]
      if entry == nil then
        local full = prefix == "" and key or prefix .. "." .. key
        entry = embla.findtype(full) or namespace(full)
        found[key] = entry
      end
      return entry
    end,
    __newindex = function(_, key)
      error("No such type: " .. (prefix == "" and tostring(key) or prefix .. "." .. tostring(key)), 2)
    end,
    __call = function()
      error("No such type: " .. prefix, 2)
    end,
    __pairs = function() return next, found, nil end,
    __setclass = function(key, impl) found[key] = impl end,
  })
end

CS = CS or namespace("")

typeof = embla.typeof
cast = embla.cast

if not setfenv then
  local getinfo, getupvalue, upvaluejoin = debug.getinfo, debug.getupvalue, debug.upvaluejoin
  local function envIndex(f)
    local i = 1
    while true do
      local name = getupvalue(f, i)
      if name == "_ENV" then return i end
      if not name then return nil end
      i = i + 1
    end
  end
  local function target(f)
    if type(f) == "number" then f = getinfo(f + 1, "f").func end
    return f
  end
  function setfenv(f, env)
    f = target(f)
    local i = envIndex(f)
    if i then
      upvaluejoin(f, i, function() return env end, 1)
    end
    return f
  end
  function getfenv(f)
    f = target(f or 1)
    local i = envIndex(f)
    if not i then return _G end
    local _, env = getupvalue(f, i)
    return env
  end
end

function embla.hotfix(cs, field, func)
  if func == nil then func = false end
  local functions = type(field) == "table" and field or { [field] = func }
  for k, v in pairs(functions) do
    local prefix = ""
    if k == ".ctor" then
      prefix = "_c"
      k = "ctor"
    end
    local f = type(v) == "function" and v or nil
    embla.access(cs, prefix .. "__Hotfix0_" .. k, f)
    pcall(function()
      for i = 1, 99 do
        embla.access(cs, prefix .. "__Hotfix" .. i .. "_" .. k, f)
      end
    end)
  end
  embla.private_accessible(cs)
end

function embla.setclass(parent, name, impl)
  getmetatable(parent).__setclass(name, impl)
  return impl
end

function base(object)
  return setmetatable({}, {
    __index = function(_, name)
      local method = embla.basemethod(object, name)
      return function(_, ...) return method(object, ...) end
    end,
  })
end
)lua";

}  // namespace Embla
