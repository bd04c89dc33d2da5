#include <gmock/gmock.h>

#include "sdk/account/pelk_log.h"
#include "sdk/account/unified/unified_fixture.h"
#include "sdk/account/unified/union_adapter_api.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class UnifiedServicesTest : public UnifiedTest {
 protected:
  void SetUp() override {
    UnifiedTest::SetUp();
    Lua(R"(
      Zyq.UnionAdapterAPI.Init()
      api = Zyq.UnionAdapterAPI
      account = api.GetAccountService()
    )");
    Nimbra::Pelk::PelkLog::SetLevel(0);
    Calls();
  }
};

// The calls whose arguments the unified service orders or derives differently from the account
// SDK's own operation.
TEST_F(UnifiedServicesTest, OperationsReachTheAdapterWithTheAccountSdksArgumentOrder) {
  const struct {
    const char* chunk;
    const char* entry;
    const char* args;
  } cases[] = {
      {"account:QueryVerifyCodeStatus('me@farm', ' 0042', 3, '86', '{}', 'Kavo', 'en')",
       "getVerifyCodeStatusAdapter", R"(["Kavo","me@farm",1,42,3,"en","86","{}"])"},
      {"account:QueryRegisterStatus('Kavo', 'me@farm', 'en', '86', '{}')",
       "getRegisterStatusAdapter", R"(["Kavo","me@farm",1,"en","86","{}"])"},
      {"account:QueryReceiveEmail('Kavo', '13800000000', 'en', '86', '{}')",
       "getReceiveEmailAdapter", R"(["Kavo","13800000000",2,"en","86","{}"])"},
      {"account:ModifyAccountWithPassword('old@farm', '1', 'pw', '1390', '-7', '2', 'Kavo', 'en', "
       "'{}')",
       "modifyAdapter", R"(["Kavo",2,"old@farm",1,-1,-7,"pw","1390",2,"2","en","1","{}"])"},
      {"account:ModifyAccountWithVerifyCode('1380', '11', '1', 'new@farm', '22', '2', 'Kavo', "
       "'en', '{}')",
       "modifyAdapter", R"(["Kavo",1,"1380",2,11,22,"","new@farm",1,"2","en","1","{}"])"},
      {"account:RequestVerifyCode('me@farm', 4, 'Kavo', 'en', '86', '{}')",
       "requestVerifyCodeAdapter", R"(["Kavo","me@farm",4,1,"en","86","{}"])"},
      {"account:ResetPasswordWithOldPassword('1380', 'old', '86', 'new', 'Kavo', 'en', '{}')",
       "resetPasswordAdapter", R"(["Kavo",2,"1380","new","old",2,-1,"en","86","{}"])"},
      {"account:ResetPasswordWithVerifyCode('1380', '007', '86', 'new', 'Kavo', 'en', '{}')",
       "resetPasswordAdapter", R"(["Kavo",1,"1380","new","",2,7,"en","86","{}"])"},
      {"account:LaunchAccountUI(5, '{}')", "loginUIAdapter", R"(["{}"])"},
      {"api.GetWebViewService():OpenUrl('https://farm.localhost/', 2, true, false, true, '{}')",
       "openUrlAdapter", R"(["https://farm.localhost/",3,1,0,"{}",1])"},
      {"api.GetWebViewService():OpenGameDataAuthCenter('u', 3, false, '')",
       "openGameDataAuthCenterAdapter", R"(["u",2,0,""])"},
      {"api.GetWebViewService():OpenDeleteAccountUrl('u', 0, false, '')",
       "openDeleteAccountUrlAdapter", R"(["u",1,0,""])"},
      {"api.GetCrashService():LogInfo(6, 'tag', 'line')", "logInfoAdapter", R"([0,"tag","line"])"},
      {"api.GetCrashService():LogInfo(3, 'tag', 'line')", "logInfoAdapter", R"([3,"tag","line"])"},
      {"api.GetNoticeService():LoadNoticeData('g', 'en', '+12', 'p', '{}')",
       "loadNoticeDataAdapter", R"(["g","en",12,"p","{}"])"},
      {"local info = Zyq.ZyqFriendReqInfo() info.Type = 10001 info.Description = 'hi' "
       "info.Link = 'l' api.GetFriendService():Share(info, 'Kavo')",
       "shareAdapter", R"(["{\"type\":10001,\"desc\":\"hi\",\"link\":\"l\"}","Kavo"])"},
      {"local n = Zyq.ZyqLocalNotification() n.ActionType = 2 n.ActionParameter = 'farm.pkg' "
       "n.FireTime = 99 n.TickerText = 't' api.GetPushService():AddLocalNotification('Kavo', n)",
       "addLocalNotificationAdapter", nullptr},
      {"api.GetToolsService():UpdateConfig({A = '1'}, 'other project')", "updateConfigAdapter",
       R"(["{\"A\":\"1\"}"])"},
  };
  for (const auto& each : cases) {
    Lua(each.chunk);
    const Json calls = Calls();
    ASSERT_EQ(calls.size(), 1u) << each.chunk << ": " << calls.dump();
    EXPECT_EQ(calls[0]["entry"], each.entry) << each.chunk;
    if (each.args) {
      EXPECT_EQ(calls[0]["args"], ParseJson(each.args)) << each.chunk;
    }
  }
}

TEST_F(UnifiedServicesTest, ALocalNotificationCarriesItsParameterByActionType) {
  for (const auto& [type, member] : {std::pair{2, "packageName"}, {5, ""}}) {
    Lua("local n = Zyq.ZyqLocalNotification() n.ActionType = " + std::to_string(type) +
        " n.ActionParameter = 'farm.pkg' n.FireTime = 99 n.TickerText = 'ticker' "
        "api.GetPushService():AddLocalNotification('Kavo', n)");
    const Json sent = ParseJson(Calls()[0]["args"][1].get<std::string>());
    for (const char* each : {"activity", "packageName", "intent", "url"}) {
      EXPECT_EQ(sent[each], std::string(each) == member ? "farm.pkg" : "") << type << each;
    }
    EXPECT_FALSE(sent.contains("fireTime"));
    EXPECT_THAT(sent.dump(), Not(HasSubstr("ticker")));
  }
}

TEST_F(UnifiedServicesTest, BadInputIsTheCallersErrorAndReachesNothing) {
  const struct {
    const char* chunk;
    const char* failure;
  } cases[] = {
      {"account:ResetPasswordWithVerifyCode('1380', '12a4', '86', 'n', 'Kavo', 'en', '{}')",
       "verifyCode"},
      {"account:ModifyAccountWithPassword('a', '1', 'pw', 'b', '99999999999', '2', 'K', 'en', '')",
       "verifyCode"},
      {"account:QueryVerifyCodeStatus('me@farm', nil, 3, '86', '{}', 'Kavo', 'en')",
       "verifyCode cannot be null"},
      {"account:QueryRegisterStatus('Kavo', nil, 'en', '86', '{}')", "account cannot be null"},
      {"api.GetNoticeService():LoadNoticeData('g', 'en', 'north', 'p', '{}')", "region"},
      {"api.GetNoticeService():LoadNoticeData('g', 'en', nil, 'p', '{}')", "region cannot be null"},
      {"api.GetPushService():AddLocalNotification('Kavo', nil)",
       "localNotification cannot be null"},
  };
  for (const auto& each : cases) {
    EXPECT_THAT(FailureOf(each.chunk), HasSubstr(each.failure)) << each.chunk;
    EXPECT_EQ(Calls().size(), 0u) << each.chunk;
  }
  EXPECT_THAT(FailureOf("CS.Zyq.Pelk.PelkAccountService.GetAccountType(nil)"),
              HasSubstr("account cannot be null"));
}

// Scripts may hold the layer by its interfaces: the services subscribe and answer through them.
TEST_F(UnifiedServicesTest, TheServicesAnswerThroughTheirInterfaces) {
  Lua(R"(
    assert(Zyq.UnionAdapterAPI.SdkService:GetAccountService() == account)
    heard = 0
    local function hear(r) heard = heard + 1 end
    Zyq.IAccountService.add_AccountEvents(account, hear)
    Zyq.IAccountService.QueryBindInfo(account)
    account:remove_AccountEvents(hear)
    account:QueryBindInfo()
    local tools = Zyq.ISDKService.GetToolsService(api.SdkService)
    tools:add_DNSResultEvents(hear)
    Zyq.IToolsService.QueryIpByHost(tools, "farm.localhost")
    tools:remove_DNSResultEvents(hear)
  )");
  EXPECT_EQ(Eval("heard"), "2");
}

TEST_F(UnifiedServicesTest, UnsupportedOperationsAnswerAtOnceWithCodeSeven) {
  Lua(R"(
    got = {}
    local function keep(r) got[#got + 1] = r end
    account.AccountEvents:Add(keep)
    account.LoginResultEvents:Add(keep)
    account.LoginBaseResultEvents:Add(keep)
    account.IDTokenEvents:Add(keep)
    api.GetReportService().DeviceLevelResultEvents:Add(keep)
    api.GetToolsService().CutoutResultEvents:Add(keep)
    api.GetToolsService().DNSResultEvents:Add(keep)
    api.GetToolsService().DetectNetWortResultEvents:Add(keep)
    account:QueryCanBind(1, 2, "me@farm", "86", "{}")
    account:LoginWithPassword("Kavo", "me", "pw", "86", "")
    account:LoginWithVerifyCode("Kavo", "me", "pw", "1", "86", "")
    account:Unbind(3, "uid", "")
    account:QueryIDToken()
    account:Register("me", "pw", "1", "86", Zyq.ZyqAccountProfile(), "")
    api.GetReportService():QueryDeviceLevel()
    api.GetToolsService():LoadCutoutData()
    api.GetToolsService():QueryIpByHost("farm.localhost")
    api.GetToolsService():StartDetectNetwork("x")
    assert(#got == 10, #got)
    local first = got[1]
    assert(first.Profile == nil and first.Uid == nil and first.LoginDays == 0)
    assert(got[7].DeviceLevel == 0)
    assert(got[8].CutoutRects == nil and got[8].SafeArea == nil)
    lines = {}
    for i, r in ipairs(got) do
      assert(r.RetCode == Zyq.ZyqErrorCode.NOT_SUPPORT, r.RetCode)
      lines[i] = r.MethodId .. " " .. r.RetMsg
    end
  )");
  std::vector<std::string> lines;
  for (int i = 1; i <= 10; ++i) lines.push_back(Eval("lines[" + std::to_string(i) + "]"));
  EXPECT_THAT(lines, ElementsAre("10112 IAccountService.QueryCanBind is not support",
                                 "10102 IAccountService.LoginWithPassword is not support",
                                 "10102 IAccountService.LoginWithVerifyCode is not support",
                                 "10132 IAccountService.Unbind is not support",
                                 "10130 IAccountService.QueryIDToken is not support",
                                 "10124 IAccountService.Register is not support",
                                 "10702 IReportService.QueryDeviceLevel is not support",
                                 "10603 IToolsService.LoadCutoutData is not support",
                                 "10607 IToolsService.QueryIpByHost is not support",
                                 "10606 IToolsService.StartDetectNetwork is not support"));
  EXPECT_EQ(Calls().size(), 0u);
  EXPECT_TRUE(Logged("Waring : function not support"));
}

TEST_F(UnifiedServicesTest, WarningOnlyOperationsLogAndGiveTheirFixedValues) {
  Lua(R"(
    heard = 0
    local function hear() heard = heard + 1 end
    account.AccountEvents:Add(hear)
    account:SetAccountInfo("Kavo", 1, "en", 2, "")
    assert(account:GetIDTokenResult() == nil)
    local report = api.GetReportService()
    assert(report:GetDeviceLevel() == 0)
    assert(report:StopTraceRoute() == "")
    assert(report:GetDeviceInfo("{}") == "")
    local tools = api.GetToolsService()
    assert(tools:GetIpByHost("farm.localhost") == "")
    assert(tools:GetSDKVersion() == "")
    api.UpdateSDK()
    api.SetDefaultUserStorage("/x")
    account:QueryCanBind(1, 2, "me", "86", "{}")
    assert(heard == 1)
    account.AccountEvents:Remove(hear)
    account:QueryCanBind(1, 2, "me", "86", "{}")
  )");
  EXPECT_EQ(Calls().size(), 0u);
  int warnings = 0;
  for (const std::string& line : PelkLines()) warnings += line == "Waring : function not support";
  EXPECT_EQ(warnings, 11);
}

TEST_F(UnifiedServicesTest, ResultsArriveConvertedAndLoggedWithoutSecrets) {
  Lua(R"(
    logins = {}
    account.LoginResultEvents:Add(function(r) logins[#logins + 1] = r end)
    friends = {}
    api.GetFriendService().QuereyFriendEvents:Add(function(r) friends[#friends + 1] = r end)
  )");
  Fire(112, R"({"methodNameID":112,"retCode":0,"openid":"o1","token":"tok-123",
                "channel_info":"{\"token\":\"inner-456\"}","confirm_code":"778899"})");
  Fire(213, R"({"methodNameID":213,"retCode":0,"lists":[{"openid":"f1"},{"openid":"f2"}]})");
  Fire(213, R"({"methodNameID":213,"retCode":0,"lists":[]})");
  Fire(213, R"({"methodNameID":213,"retCode":0})");
  Step(6);
  Lua(R"(
    assert(#logins == 1)
    local r = logins[1]
    assert(r.MethodId == Zyq.ZyqMethodID.ZYQ_ACCOUNT_LOGIN and r.OpenId == "o1")
    assert(r.Token == "tok-123" and r.DeleteAccountStatus == -1 and r.TransferCodeExpire == -1)
    assert(r.Email == "" and r.TransferCode == "" and r.LegalDocumentsAcceptedVersion == "")
    assert(#friends == 2, #friends)
    local two = friends[1].FriendInfoList
    assert(#two == 2 and two[1].Openid == "f1" and two[2].Openid == "f2")
    assert(two[1].ExtraJson == "{}")
    assert(#friends[2].FriendInfoList == 0)
    assert(friends[1].MethodId == 10203)
  )");
  bool loggedLogin = false;
  for (const std::string& line : PelkLines()) {
    loggedLogin |= line.starts_with("OnZyqLoginRet json= {\n base:");
    for (const char* secret : {"tok-123", "inner-456", "778899"}) {
      EXPECT_THAT(line, Not(HasSubstr(secret))) << line;
    }
  }
  EXPECT_TRUE(loggedLogin);
}

TEST_F(UnifiedServicesTest, AResultWithoutSubscriberOrWithAFailingOneIsLogged) {
  Fire(112, R"({"methodNameID":112,"retCode":0})");
  Step(2);
  EXPECT_TRUE(LoggedStart("OnZyqLoginRet json= {\n"));
  EXPECT_TRUE(Logged("No callback for ZyqLoginRetEvent !", Engine::LogType::Error));

  Lua(R"(
    after = 0
    account.LoginResultEvents:Add(function() error("subscriber broke") end)
    account.LoginResultEvents:Add(function() after = after + 1 end)
    sdk = 0
    counter = function() sdk = sdk + 1 end
    CS.Nimbra.Pelk.PelkLogin.LoginRetEvent:Add(counter)
  )");
  Fire(112, R"({"methodNameID":112,"retCode":0})");
  Step(2);
  EXPECT_EQ(Eval("after"), "0");
  EXPECT_EQ(Eval("sdk"), "1") << "the account SDK's own dispatch goes on";
  Lua("CS.Nimbra.Pelk.PelkLogin.LoginRetEvent:Remove(counter)");
  bool traced = false;
  for (const std::string& line : PelkLines(Engine::LogType::Error)) {
    traced |= line.starts_with("  at ");
  }
  EXPECT_TRUE(traced);
}

TEST_F(UnifiedServicesTest, CrashCallbacksRunBothHandlersAndAnswerWithTheLastText) {
  EXPECT_EQ(Fire(1012, R"({"methodNameID":1012})", true), "");
  EXPECT_TRUE(Logged("No callback for OnZyqCrashCallbackMessage !", Engine::LogType::Error));
  EXPECT_TRUE(Logged("No callback for OnZyqCrashCallbackData !", Engine::LogType::Error));

  Lua(R"(
    calls = 0
    ids = ""
    api.GetCrashService().CrashBaseRetEvents:Add(function(r)
      calls = calls + 1
      ids = ids .. r.MethodId .. " "
      return "answer " .. calls
    end)
  )");
  EXPECT_EQ(Fire(1012, R"({"methodNameID":1012})", true), "answer 2");
  EXPECT_EQ(Eval("calls"), "2");
  EXPECT_EQ(Eval("ids"), "10701 10701 ");
  std::vector<std::string> order;
  for (const std::string& line : PelkLines()) {
    if (line.starts_with("OnZyqCrashCallback")) order.push_back(line.substr(0, 26));
  }
  EXPECT_THAT(order, ElementsAre("OnZyqCrashCallbackMessage ", "OnZyqCrashCallbackData  js",
                                 "OnZyqCrashCallbackMessage ", "OnZyqCrashCallbackData  js"));
}

TEST_F(UnifiedTest, TheFacadeRefusesCallsBeforeInitAndStartsOnce) {
  // As a fresh process has it, whichever test ran before in this one.
  Zyq::UnionAdapterAPI::SdkService = nullptr;
  Zyq::SDKService::initialized = false;
  EXPECT_THAT(FailureOf("Zyq.UnionAdapterAPI.GetAccountService()"), HasSubstr("Init"));
  EXPECT_THAT(FailureOf("Zyq.UnionAdapterAPI.UpdateSDK()"), HasSubstr("Init"));
  EXPECT_EQ(Calls().size(), 0u);
  Nimbra::Pelk::PelkLog::SetLevel(3);
  Lua(R"(
    assert(Zyq.UnionAdapterAPI.SdkService == nil)
    Zyq.UnionAdapterAPI.SetDebug(true)
    assert(CS.Nimbra.Pelk.Pelk.isDebug == true and Zyq.UnionAdapterAPI.IsDebug())
    Zyq.UnionAdapterAPI.Init()
  )");
  EXPECT_EQ(Nimbra::Pelk::PelkLog::GetLevel(), 1);
  EXPECT_TRUE(Logged("Pelk initialed !"));
  const size_t lines = PelkLines().size();
  Lua("Zyq.UnionAdapterAPI.Init() assert(Zyq.UnionAdapterAPI.SdkService ~= nil)");
  EXPECT_EQ(PelkLines().size(), lines) << "a second start logs nothing";
}

}  // namespace
