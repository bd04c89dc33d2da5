-- The desktop bundle cache in a fresh working directory, against the development server, which
-- serves two versions of the bundle "farm" and a file that is no bundle (set up by the test,
-- which also counts the downloads afterwards). FARM_BUNDLE_ROOT is the address of their folder.
local helper = CS.AssetBundleStandaloneHelper
local root = os.getenv("FARM_BUNDLE_ROOT")
local function exists(path) local f = io.open(path, "rb") if f then f:close() return true end return false end
local function read(path) local f = assert(io.open(path, "rb")) local text = f:read("a") f:close() return text end
local function write(path, text) local f = assert(io.open(path, "wb")) f:write(text) f:close() end

local toasts = {}
embla.hotfix(CS.FarmApplication, "ShowBubbleMessage", function(self, message, delay)
  toasts[#toasts + 1] = message
end)
local signedOut = 0
embla.hotfix(CS.WebJSAPIManager, "SignOut", function(self) signedOut = signedOut + 1 end)

local function table(hash)
  CS.AssetBundlesConfig.One():Initialize(string.format(
      '{"RootUrl": "%s", "ABList": [{"ABName": "farm", "ABHashName": "%s"}]}', root, hash))
end

-- Asks for "farm" of kind 0; gives what arrived: "bundle" (with the bundle), "error" or nothing,
-- and whether it arrived before the request returned.
local function request(kind, wait)
  local outcome = {}
  local cache = helper.One()
  cache:AssetBundleRequest(kind, "farm", function(bundle) outcome.bundle = bundle outcome.kind = "bundle" end,
                           function() outcome.kind = "error" end)
  outcome.atOnce = outcome.kind ~= nil
  if wait then drive.wait(function() return outcome.kind ~= nil end) end
  return outcome
end

-- Opening a fresh cache makes the three folders with empty indexes.
table("farm-v1")
local cache = helper.One()
for _, index in ipairs({helper.CommonABJsonFileName, helper.HeroABJsonFileName, helper.OtherABJsonFileName}) do
  assert(read(index) == "{}", index)
end
assert(helper.ABCommonPath:sub(-11) == "/ab/common/", helper.ABCommonPath)

-- Kind 3 has no table: no answer, no file.
local none = request(3, false)
drive.step(3)
assert(none.kind == nil)

-- First request: downloaded, stored under its hash, indexed.
local first = request(0, true)
assert(first.kind == "bundle" and not first.atOnce, "the first request downloads")
assert(first.bundle:Contains("greeting"), "the downloaded bundle opens")
assert(read(helper.ABCommonPath .. "farm-v1") == read(os.getenv("FARM_BUNDLE_V1")))
assert(read(helper.CommonABJsonFileName) == '{"farm":"farm-v1"}')

-- Same hash: from disk, before the call returns.
local second = request(0, false)
assert(second.kind == "bundle" and second.atOnce, "a stored bundle answers at once")
drive.step(2)

-- A new hash: the old file goes, the new one comes and is indexed.
table("farm-v2")
local third = request(0, true)
assert(third.kind == "bundle" and third.bundle:Contains("greeting"))
assert(not exists(helper.ABCommonPath .. "farm-v1") and exists(helper.ABCommonPath .. "farm-v2"))
assert(read(helper.CommonABJsonFileName) == '{"farm":"farm-v2"}')

-- A stored file that vanished is downloaded again; one that is damaged too.
os.remove(helper.ABCommonPath .. "farm-v2")
assert(request(0, true).kind == "bundle" and exists(helper.ABCommonPath .. "farm-v2"))
write(helper.ABCommonPath .. "farm-v2", "damaged")
local mended = request(0, true)
assert(mended.kind == "bundle" and not mended.atOnce, "a damaged file is downloaded again")

-- Bytes that are no bundle: the error callback, nothing stored, the index as it was.
table("not-a-bundle")
assert(request(0, true).kind == "error")
assert(not exists(helper.ABCommonPath .. "not-a-bundle"))
assert(read(helper.CommonABJsonFileName) == '{"farm":"farm-v2"}')

-- The outdated file went before the download, while its entry stays.
assert(not exists(helper.ABCommonPath .. "farm-v2"))

-- Hash names that are no plain file name touch nothing, inside the cache or beside it.
write("ab/farm-v2", "beside the kinds")
for _, hash in ipairs({"", "../farm-v2", "sub/farm-v2"}) do
  table(hash)
  local refused = request(0, false)
  assert(refused.kind == "error" and refused.atOnce, "the hash name '" .. hash .. "' is refused")
end
assert(read("ab/farm-v2") == "beside the kinds")
assert(read(helper.CommonABJsonFileName) == '{"farm":"farm-v2"}')

-- A damaged index counts as empty: the next request downloads.
table("farm-v2")
write(helper.CommonABJsonFileName, "{\"farm\": ")
cache:Dispose()
drive.step(1)
local afterDamage = request(0, true)
assert(afterDamage.kind == "bundle" and not afterDamage.atOnce, "a damaged index counts as empty")

-- Clearing removes a link to a folder outside as a link, and keeps what it points at.
os.execute("mkdir -p outside && echo keep > outside/precious.txt && ln -s ../../outside ab/other/link")
helper.One():ClearABCache()
assert(read("outside/precious.txt") == "keep\n", "clearing followed a link")
assert(toasts[#toasts] == "缓存清理成功")
assert(read(helper.CommonABJsonFileName) == "{}" and not exists(helper.ABCommonPath .. "farm-v2"))

-- A file that cannot be deleted: the failing folder and each one around it report, no success
-- toast, and the sign-out 1.5 seconds later.
os.execute("mkdir -p ab/hero/stuck && echo x > ab/hero/stuck/file")
local pinned = os.execute("chattr +i ab/hero/stuck/file 2>/dev/null")
if not pinned then os.execute("chmod 555 ab/hero/stuck") end
-- Root on a file system without the immutable flag can delete anything; then there is no case.
local blocked = not os.execute("rm ab/hero/stuck/file 2>/dev/null")
if blocked then
  local before = #toasts
  helper.One():ClearABCache()
  if pinned then os.execute("chattr -i ab/hero/stuck/file") else os.execute("chmod 755 ab/hero/stuck") end
  local failures = 0
  for i = before + 1, #toasts do
    assert(toasts[i] == "清除缓存失败", toasts[i])
    failures = failures + 1
  end
  assert(failures == 3, "stuck, hero and ab each report, not " .. failures)
  drive.step(60, 0.02)
  assert(signedOut == 0)
  drive.step(20, 0.02)
  assert(signedOut >= 1, "the sign-out follows")
else
  io.stderr:write("skipped the failing clear: this account can delete a pinned file\n")
end
