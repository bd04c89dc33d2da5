-- A first start from the splash as a player goes through it while the server misbehaves: the
-- sign-in and consent buttons are pressed as they come up, and the frames follow the machine's
-- clock, so that time-outs and the watchdog count the seconds the network really takes.
--
-- The run ends once the Lua game's first screen is up. Should an alert come up first, the journey
-- writes "alert: TEXT | BUTTON" on a line of its own and waits for the file FARM_CLEARED, which
-- the caller makes once it has cleared the server's faults; then it lets the file writes succeed
-- again, presses the alert's button and goes on. A failed sign-in, which brings the sign-in button back, is handled alike with a
-- line "offer: ...". Neither the game nor an alert within FARM_WITHIN seconds fails the run.
local canvas = "/UI/Canvas/GameCanvas"
local ALERTS = {canvas .. "/LoginCommonAlertView", canvas .. "/LoginUpdateAlertView"}
local within = tonumber(os.getenv("FARM_WITHIN") or "40")
local cleared = assert(os.getenv("FARM_CLEARED"), "FARM_CLEARED names the caller's file")
local clock = CS.FarmDrive.RealTime

local function say(line)
  io.stdout:write(line, "\n")
  io.stdout:flush()
end

local function exists(file)
  local handle = io.open(file)
  if handle then handle:close() end
  return handle ~= nil
end

local last = clock()
local function frame()
  local now = clock()
  drive.step(1, math.max(now - last, 0.001))
  last = now
end

-- The pressable sign-in or consent button drawn last, that is on top, with its path.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local topButton = dofile(here .. "../../../journeys/phone/sign_in.lua").topButton

-- The alert with a button, when it is the view on top: a player sees a view opened after it,
-- such as the consents, first.
local function alertUp()
  local root = CS.Engine.SceneObject.Find(canvas)
  if not root then return end
  for i = root:ChildCount() - 1, 0, -1 do
    local view = root:Child(i)
    if view:IsActiveSelf() then
      local alert = canvas .. "/" .. view:Name()
      for _, each in ipairs(ALERTS) do
        if each == alert and drive.active(alert .. "/PopBG/ConfirmBtn") then return alert end
      end
      return
    end
  end
end

local function gameUp() return drive.active(canvas .. "/MainSceneView") end

local function line()
  local ok, text = pcall(drive.text, canvas .. "/LoginLoadingView/UICanvas/LogT")
  return ok and text or "(no start screen)"
end

local function waitForClearing()
  local waited = clock() + 10
  while not exists(cleared) do
    assert(clock() < waited, "the caller did not clear the faults")
    frame()
  end
  CS.FarmDrive.LiftWriteFaults()
end

-- The sign-in's failures as the log has them; 1001, "no cached login", only means a first start.
local signInFailures = {}
local seen = 0
local function newSignInFailure()
  local log, found = drive.log(), false
  for i = seen + 1, #log do
    local code = log[i]:match("登录错误码 : (%d+)")
    if code and code ~= "1001" then
      signInFailures[#signInFailures + 1] = code
      found = true
    end
  end
  seen = #log
  return found
end

local offers = 0
local deadline = clock() + within
local alerts = 0
while not gameUp() do
  if clock() > deadline then
    error("neither the game nor an alert after " .. within .. " s; the line says: " .. line(), 0)
  end
  local alert = alertUp()
  local button, path = topButton()
  if alert then
    alerts = alerts + 1
    assert(alerts <= 3, "a fourth alert after the faults were cleared")
    local text = drive.text(alert .. "/PopBG/MessageT"):gsub("%s*\n%s*", " ")
    say("alert: " .. text .. " | " .. drive.text(alert .. "/PopBG/ConfirmBtn/messageT"))
    waitForClearing()
    -- A press may land on an overlay that lies over the alert until an answer comes; a player
    -- presses again until the alert goes, or until a view opened after it covers it, such as the
    -- game's first screen once a second sign-in of the same press went through.
    local pressing = clock() + within
    while alertUp() == alert and not gameUp() do
      assert(clock() < pressing, "the alert's button did nothing for " .. within .. " s")
      drive.click(alert .. "/PopBG/ConfirmBtn")
      local settle = clock() + 1
      while clock() < settle and alertUp() == alert and not gameUp() do frame() end
    end
    -- After the retry the start has its full time again.
    deadline = clock() + within
  elseif button and path:find("LoginBtn", 1, true) and newSignInFailure() then
    -- A failed sign-in brings the sign-in button back, and pressing it is the player's retry.
    offers = offers + 1
    assert(offers <= 3, "a fourth failed sign-in after the faults were cleared")
    say("offer: the sign-in button after 登录错误码 " .. signInFailures[#signInFailures])
    waitForClearing()
    -- The frames of the wait may have taken the button away again; the loop then sees what came.
    if topButton() == button then drive.click(button) end
  elseif button then
    drive.click(button)
    -- A player waits for the press to take effect before pressing again.
    local waited = clock() + 3
    while clock() < waited and not gameUp() and not alertUp() and
          select(2, topButton()) == path and pcall(button.IsActiveInHierarchy, button) and
          button:IsActiveInHierarchy() do
      frame()
    end
  else
    frame()
  end
end
say("game: after " .. alerts .. " alert(s) and " .. offers .. " sign-in retries")
