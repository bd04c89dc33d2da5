-- One start of the client's sign-in, on the real start screen, against the development server and
-- the real account adapter. The start screen goes straight to its sign-in step, and stops where
-- the main-scene step would begin. SIGN_IN_JOURNEY picks what the player does:
--   "start"   sign in however the state allows: automatically when a session is kept, else with
--             the login button, taking the consents not saved yet; SIGN_IN_THEN=logout signs out
--             at the end.
--   "refuse"  a fresh install whose player refuses the privacy consent and quits.
-- Each start prints what happened as "sign-in journey: ..." lines.
local mode = os.getenv("SIGN_IN_JOURNEY") or "start"
local SO = CS.Engine.SceneObject
local settings = CS.PersistentAssetsManager.One()

local succeeded = 0
embla.hotfix(CS.LoginLoadingController, "StartLoading", function(self)
  self:ShowUI()
  self:CheckLogin()
end)
embla.hotfix(CS.LoginLoadingController, "CheckLoginSuccess", function(self)
  succeeded = succeeded + 1
end)

-- The start screen as the core component places it.
CS.Engine.Resources.Load("UI/MainCamera"):Instantiate(nil)
CS.Engine.Resources.Load("UI/UIRoot"):Instantiate(nil)
drive.step(1)
CS.KavoFarmPelkManager.One():Init()
local canvas = CS.FarmApplication.One():GameCanvas():Owner()
local view = CS.Engine.Resources.Load("StartGame/Prefab/LoginLoadingView"):Instantiate(canvas)
view:AddComponent("LoginController")
view:AddComponent("LoginLoadingController")

local group = "/UI/Canvas/GameCanvas/LoginLoadingView/UICanvas/LoginGroup"
local panel = "/UI/Canvas/GameCanvas/LoginPolicyView/PopBG/"
local alert = "/UI/Canvas/GameCanvas/LoginCommonAlertView"

local function logged(text)
  for _, line in ipairs(drive.log()) do
    if line:find(text, 1, true) then return true end
  end
  return false
end

local function shot(name)
  local folder = os.getenv("FARM_SHOTS")
  if folder and folder ~= "" then drive.screenshot(folder .. "/" .. name .. ".png") end
end

drive.wait(function() return succeeded > 0 or drive.active(group) end, 20)
-- A refused check's alert comes with its template, a few frames later.
if logged("the account check refused") then
  drive.wait(function() return drive.active(alert) end, 10)
end

if mode == "refuse" then
  assert(logged("登录错误码 : 1001"), "a fresh install has no session")
  shot("sign-in-button")
  drive.click(group .. "/LoginBtn")
  drive.wait(function() return drive.active(panel .. "PolicyView") end, 10)
  shot("sign-in-consent")
  drive.click(panel .. "PolicyView/DisagreeBtn")
  assert(drive.active(panel .. "DisagreePolicyView"))
  shot("sign-in-consent-refused")
  drive.click(panel .. "DisagreePolicyView/BackBtn")
  assert(drive.active(panel .. "PolicyView"), "the player may read again")
  drive.click(panel .. "PolicyView/DisagreeBtn")
  drive.click(panel .. "DisagreePolicyView/NoBtn")
  assert(CS.Engine.Loop.QuitRequested(), "refusing quits the game")
  assert(settings:GetAppData("PolicyLimit") == "", "nothing was agreed")
  assert(not logged("login channel="), "no sign-in started")
  print("sign-in journey: quit")
  return
end

local openidBefore = settings:GetAppData("openid")
if succeeded == 0 then
  if drive.active(alert) then
    local text = drive.text(alert .. "/PopBG/MessageT")
    assert(text == "抱歉，刚刚网络开小差了，请点击Kavo登录按钮重试", text)
    assert(settings:GetAppData("openid") == openidBefore, "the sign-in is kept")
    shot("sign-in-check-refused")
    drive.click(alert .. "/PopBG/ConfirmBtn")
    assert(not drive.active(alert), "the alert only closes")
    print("sign-in journey: check refused")
  else
    print("sign-in journey: no session (" .. (logged("登录错误码 : 1001") and "1001" or "?") .. ")")
  end
  assert(drive.active(group), "the login button shows")
  drive.click(group .. "/LoginBtn")
  if settings:GetAppData("PolicyLimit") == "" then
    drive.wait(function() return drive.active(panel .. "PolicyView") end, 10)
    drive.click(panel .. "PolicyView/AgreeBtn")
  end
  drive.wait(function()
    return succeeded > 0 or drive.active(panel .. "FriendListLimitView") or drive.active(alert)
  end, 20)
  assert(not drive.active(alert), "the check of a fresh sign-in passes")
  if drive.active(panel .. "FriendListLimitView") then
    shot("sign-in-friends")
    drive.click(panel .. "FriendListLimitView/AgreeBtn")
    drive.click(panel .. "RankListLimitView/AgreeBtn")
  end
  drive.wait(function() return succeeded > 0 end, 10)
  print("sign-in journey: signed in " .. settings:GetAppData("openid") .. " uin " ..
        settings:GetAppData("uin"))
else
  assert(not drive.active(panel .. "FriendListLimitView"), "answers are asked once")
  print("sign-in journey: session kept " .. settings:GetAppData("openid"))
end
assert(not drive.active(group), "the login group is gone after the sign-in")
assert(CS.CookieManager.One():GetCookie("uin") == settings:GetAppData("uin"))
assert(settings:GetAppData("PolicyLimit") == "1")

local token = settings:GetAppData("access_token")
assert(#token > 8, "the token is kept")
for _, line in ipairs(drive.log()) do
  assert(not line:find(token, 1, true), "the token reached the log: " .. line)
end

if os.getenv("SIGN_IN_THEN") == "logout" then
  CS.KavoFarmPelkManager.One():LoginManager():Logout()
  drive.wait(function() return logged("Logout : ") end, 20)
  print("sign-in journey: signed out")
end
