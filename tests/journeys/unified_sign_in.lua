-- Signing in through the unified account layer, against the development server and the real
-- adapter. On a fresh install the automatic sign-in finds nothing and the player signs in; on the
-- next start the session is kept, and the player signs out. Each start says which way it went.
local Zyq = CS.Zyq
local api = Zyq.UnionAdapterAPI
api.Init()
local account = api.GetAccountService()

local logins, bases = {}, {}
account.LoginResultEvents:Add(function(r) logins[#logins + 1] = r end)
account.LoginBaseResultEvents:Add(function(r) bases[#bases + 1] = r end)

local function noSecretLogged(secret)
  for _, line in ipairs(drive.log()) do
    assert(not line:find(secret, 1, true), "a secret reached the log: " .. line)
  end
end

account:AutoLogin()
drive.wait(function() return #logins >= 1 end, 20)
local auto = logins[1]
assert(auto.MethodId == Zyq.ZyqMethodID.ZYQ_ACCOUNT_AUTOLOGIN, auto.MethodId)

if auto.RetCode == Zyq.ZyqErrorCode.LOGIN_NO_CACHED_DATA then
  account:Login("Kavo", "", "", "{}")
  drive.wait(function() return #logins >= 2 end, 20)
  local login = logins[2]
  assert(login.RetCode == Zyq.ZyqErrorCode.SUCCESS, login:ToString())
  assert(login.MethodId == Zyq.ZyqMethodID.ZYQ_ACCOUNT_LOGIN, login.MethodId)
  assert(login.OpenId and #login.OpenId > 0, "an open id")
  assert(login.Token and #login.Token > 8, "a token")
  assert(login.TokenExpire > os.time(), "a token that has not expired")
  assert(login.DeleteAccountStatus == -1 and login.Email == "")
  local kept = account:GetAccountResult()
  assert(kept and kept.OpenId == login.OpenId, "the result is kept")
  assert(not login:ToString():find(login.Token, 1, true))
  noSecretLogged(login.Token)
  print("unified journey: signed in " .. login.OpenId)
else
  assert(auto.RetCode == Zyq.ZyqErrorCode.SUCCESS, auto:ToString())
  assert(auto.Token and #auto.Token > 8, "the kept token")
  noSecretLogged(auto.Token)
  print("unified journey: session kept " .. auto.OpenId)
  account:Logout("Kavo", "", false)
  drive.wait(function() return #bases >= 1 end, 20)
  assert(bases[1].MethodId == Zyq.ZyqMethodID.ZYQ_ACCOUNT_LOGOUT, bases[1].MethodId)
  assert(bases[1].RetCode == Zyq.ZyqErrorCode.SUCCESS, bases[1]:ToString())
  print("unified journey: signed out")
end
