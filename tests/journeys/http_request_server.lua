-- A script's requests to the game's server through the facade, over the road of this build kind
-- (debug: the engine's web request with every cookie; otherwise the client with the sign-in
-- cookies only), against the development server that FARM_JOURNEY_CGI and FARM_JOURNEY_IMAGE
-- name. That server answers /expired with an expired sign-in, /portal with a page that is no
-- JSON, /broken with a failure and holds /slow; it serves the picture /pics/journey.png and the
-- text /config/journey.json.

local cgi = assert(os.getenv("FARM_JOURNEY_CGI"), "FARM_JOURNEY_CGI names the game's CGI host")
local image = assert(os.getenv("FARM_JOURNEY_IMAGE"), "FARM_JOURNEY_IMAGE names the image host")
local debugBuild = CS.FarmDrive.BuildKind() == "debug"
local app = CS.FarmApplication.One()
assert(app:CheckDebugApp() == debugBuild)

local function logged(part)
  for _, line in ipairs(drive.log()) do
    if line:find(part, 1, true) then return true end
  end
  return false
end

-- The page bridge answers neutrally until a script gives it a body.
local bridge = CS.WebJSAPIManager.One()
assert(bridge:GetLoginType() == "0" and bridge:GetAssetsQuality() == 1 and bridge:GetHost() == "")
bridge:SignOut()
local signOuts = 0
embla.hotfix(CS.WebJSAPIManager, "SignOut", function() signOuts = signOuts + 1 end)

local cookies = CS.CookieManager.One()
cookies:SetCookie("openid=o-journey; token=t-journey")
cookies:SetCookie("uin", "u-journey")
assert(not cookies:IsCookieEmpty())

-- One request; gives its parsed answer, or nil and the number of error calls.
local function request(path, fields, timeOut)
  local answer, errors = nil, 0
  app:RequestServer(cgi .. path, function(json) answer = json end, fields,
                    function() errors = errors + 1 end, timeOut or 10)
  drive.wait(function() return answer ~= nil or errors > 0 end, 20)
  drive.step(3)
  return answer, errors
end

local echo, errors = request("/echo", { seed = "3" })
assert(errors == 0 and echo.host == "cgi" and echo.path == "/echo")
assert(echo.form.seed == "3" and echo.form.appid == "353" and echo.form.platform == "14")
assert(echo.form.version == app.currentAppVersion and tonumber(echo.form.farmTime))
assert(echo.cookies.openid == "o-journey" and echo.cookies.token == "t-journey")
if debugBuild then
  assert(echo.cookies.uin == "u-journey" and echo.cookies.platform == "14", "debug sends them all")
else
  assert(echo.cookies.uin == nil and echo.cookies.platform == nil, "release sends two")
end
assert(not logged("t-journey"), "no log line shows the token")

-- The test-server switch sends the game's requests to the test host.
app.requestTesServer = true
local viaTest = request("/echo")
app.requestTesServer = false
assert(viaTest.host == "test" and viaTest.cookies.token == "t-journey")

-- An expired sign-in: the script hears first, then the page bridge signs out, once.
local heardBeforeSignOut
app:RequestServer(cgi .. "/expired", function(json)
  assert(json.ecode == -10004)
  heardBeforeSignOut = signOuts == 0
end, nil, function() error("the expired answer is an answer") end, 10)
drive.wait(function() return signOuts > 0 end, 20)
drive.step(3)
assert(heardBeforeSignOut and signOuts == 1 and logged("登录态过期"))

-- A page that is no JSON (a captive portal) reaches the error callback once.
local portal, portalErrors = request("/portal")
assert(portal == nil and portalErrors == 1)

-- Time-outs and failures, each with its line.
local slow, slowErrors = request("/slow", nil, 1)
assert(slow == nil and slowErrors == 1)
local broken, brokenErrors = request("/broken")
assert(broken == nil and brokenErrors == 1)
if debugBuild then
  assert(logged("网络错误：HTTP 500"))
else
  assert(logged("Request timed out: ") and logged("Request error: HTTP 500"))
end

-- Three requests for one picture share one download and hear in the order they asked.
local heard = {}
for i = 1, 3 do
  app.httpDriver:GetNetWorkTextureRequest(image .. "/pics/journey.png", function(sprite)
    heard[#heard + 1] = { i, sprite }
  end, function() error("the picture failed") end, 10, false)
end
drive.wait(function() return #heard == 3 end, 20)
assert(heard[1][1] == 1 and heard[2][1] == 2 and heard[3][1] == 3)
assert(heard[1][2]:Width() == 4 and heard[1][2] ~= heard[2][2])

-- A text download hands the caller's tag back with the text.
local tag, text
app.httpDriver:AssetConfigLoad({ step = 4 }, image .. "/config/journey.json", function(data, body)
  tag, text = data, body
end, function() error("the text failed") end, 10)
drive.wait(function() return text ~= nil end, 20)
assert(tag.step == 4 and text == '{"LoginLoadingPictureUrl": ""}')
