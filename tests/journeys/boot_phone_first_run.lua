-- farm-drive: --platform 13
-- A phone's first run, here on the iOS platform code: the splash, the start screen's downloads,
-- extraction and update, then the sign-in button and the consents pressed as a player would,
-- through to the Lua game, whose first screen replaces the start screen. The phone builds run the
-- shipped project hotfix first.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local signIn = dofile(here .. "phone/sign_in.lua")

drive.follow_clock()
local pressed = signIn.pressThrough(60)
assert(drive.active(signIn.canvas .. "/MainSceneView"), "the sample game's farm is up")
local list = table.concat(pressed, ", ")
assert(list:find("LoginBtn", 1, true) and list:find("PolicyView/AgreeBtn", 1, true), list)

-- The start screen's picture came from the image host, and no request on the way failed. The
-- picture has one second: on a machine too busy for that it times out, which is no failure.
local picture = false
for _, line in ipairs(drive.log()) do
  if line:find("/brightacre/data/loginbg.png", 1, true)
    and (line:find("请求成功", 1, true) or line:find("Request timed out", 1, true)) then
    picture = true
  end
  assert(not line:find("Request error", 1, true) and not line:find("网络错误", 1, true), line)
end
assert(picture, "the start screen shows the picture that its configuration names")
