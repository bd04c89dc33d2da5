-- What the start-screen journeys share: the main scene's canvas, the start screen placed as the
-- core component places it, and the waits and clicks a player makes.
local screen = {}
local SO = CS.Engine.SceneObject
screen.ROOT = "/UI/Canvas/GameCanvas/LoginLoadingView"
screen.LINE = screen.ROOT .. "/UICanvas/LogT"
screen.COMMON = "/UI/Canvas/GameCanvas/LoginCommonAlertView"
screen.UPDATE = "/UI/Canvas/GameCanvas/LoginUpdateAlertView"

-- Sign-in is the step after this start screen's own work; the journeys end where it begins.
function screen.stopAtSignIn()
  screen.signIn = 0
  embla.hotfix(CS.LoginLoadingController, "CheckLogin", function(self)
    self:ShowMessage("校验登录...")
    screen.signIn = screen.signIn + 1
  end)
end

-- Every text the message line shows, in order.
function screen.recordLines()
  screen.lines = {}
  embla.hotfix(CS.LoginLoadingController, "ShowMessage", function(self, msg)
    screen.lines[#screen.lines + 1] = msg
    self._logT.text = msg
  end)
end

function screen.shown(text)
  for _, each in ipairs(screen.lines) do if each == text then return true end end
  return false
end

function screen.place()
  CS.Engine.Resources.Load("UI/MainCamera"):Instantiate(nil)
  CS.Engine.Resources.Load("UI/UIRoot"):Instantiate(nil)
  drive.step(1)
  local canvas = CS.FarmApplication.One():GameCanvas():Owner()
  local view = CS.Engine.Resources.Load("StartGame/Prefab/LoginLoadingView"):Instantiate(canvas)
  screen.view = view
  screen.controller = view:AddComponent("LoginLoadingController")
  return screen.controller
end

function screen.line() return drive.text(screen.LINE) end

function screen.bar()
  return screen.view:FindChild("UICanvas/LoadingGroup/ProgressBar"):GetComponent("Slider").value
end

function screen.logged(text)
  for _, line in ipairs(drive.log()) do
    if line:find(text, 1, true) then return true end
  end
  return false
end

-- Frames whose game time follows the machine's clock, as on a phone: the watchdog counts the
-- seconds that the network really takes.
function screen.waitFor(predicate, seconds, what)
  local clock = CS.FarmDrive.RealTime
  local deadline = clock() + (seconds or 30)
  local last = clock()
  while not predicate() do
    if clock() > deadline then
      error((what or "a wait") .. " timed out; the line says: " .. screen.line(), 2)
    end
    local now = clock()
    drive.step(1, math.max(now - last, 0.001))
    last = now
  end
end

function screen.waitForSignIn()
  screen.waitFor(function() return screen.signIn > 0 end, 60, "the way to sign-in")
end

function screen.alertText(path)
  return drive.text(path .. "/PopBG/MessageT")
end

function screen.shot(name)
  local folder = os.getenv("FARM_SHOTS")
  if folder and folder ~= "" then drive.screenshot(folder .. "/" .. name .. ".png") end
end

return screen
