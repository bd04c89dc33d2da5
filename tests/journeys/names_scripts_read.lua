-- Fields, constants, caches and operations that the Lua game reads and calls across the shell and
-- the SDK bindings, each reached as a script reaches it and each doing what its name promises.
local function failure()
  local ok, caught = pcall(CS.FarmApplication.One().Convert, CS.FarmApplication.One(), 1, 3)
  assert(not ok)
  return caught
end

local cases = {
  {"a button's IsEnabled is the field, not the component's enabled state", function()
    local button = CS.Engine.SceneObject.Create("Button"):AddComponent("ButtonController")
    assert(button.IsEnabled == true, tostring(button.IsEnabled))
    button.IsEnabled = false
    assert(button.IsEnabled == false and button:IsActiveAndEnabled())
  end},
  {"the tools service gives a configuration value of the default's type", function()
    local tools = CS.Zyq.Pelk.PelkToolsService.Instance
    assert(tools:UpdateConfig({NAMES_NUMBER = "12", NAMES_FLAG = "1", NAMES_TEXT = "t"}, "one"))
    local number = tools:GetConfig("NAMES_NUMBER", 0, "another")
    assert(math.type(number) == "integer" and number == 12, tostring(number))
    assert(tools:GetConfig("NAMES_FLAG", false, nil) == true)
    assert(tools:GetConfig("NAMES_TEXT", "", "any") == "t")
    assert(tools:GetConfig("NAMES_TEXT", false, "any") == false, "only \"1\" is true")
    assert(tools:GetConfig("NO_SUCH_KEY", "text", "any") == "text")
    assert(tools:GetConfig("NO_SUCH_KEY", true, "any") == true)
    number = tools:GetConfig("NO_SUCH_KEY", 7, "any")
    assert(math.type(number) == "integer" and number == 7, tostring(number))
    assert(CS.Zyq.IToolsService.GetConfig(tools, "NO_SUCH_KEY", false, nil) == false)
  end},
  {"each unified service is one object that scripts cannot make again", function()
    for _, name in ipairs({"PelkAccountService", "PelkCrashService", "PelkExtendService",
                           "PelkFriendService", "PelkNoticeService", "PelkPushService",
                           "PelkReportService", "PelkToolsService", "PelkWebViewService"}) do
      local class = CS.Zyq.Pelk[name]
      assert(class.Instance and rawequal(class.Instance, class.Instance), name)
      assert(not pcall(class), name .. " has no public constructor")
    end
  end},
  {"the crash agent's fields, its extras provider and its caught report", function()
    local agent = CS.Nimbra.Pelk.VorelAgent
    assert(agent._pluginVersion == "1.5.1" and agent._crashReporterType == 1)
    assert(agent._crashReporterPackage == "com.corvane.vorel")
    assert(agent._autoReportLogLevel == CS.Nimbra.Pelk.LogSeverity.LogError)
    assert(agent._isInitialized == false and agent._uncaughtAutoReportOnce == false)
    assert(agent.hasSetGameType == false and agent._configCrashReporterPackage == false)
    agent.ConfigDefault("channel", "1.2", "user", 3)
    assert(agent._configChannel == "channel" and agent._configDelayTime == 3)
    agent.SetLogCallbackExtrasHandler(function() return {scene = "farm"} end)
    assert(agent._LogCallbackExtrasHandler().scene == "farm")
    -- Not started: a caught failure is not reported, and no platform call is made.
    agent.ReportException(failure(), "while testing")
    agent.ReportException(nil, "nothing")
    assert(agent.hasSetGameType == false)
  end},
  {"the game-cloud log's default plug-in and the object counter", function()
    local debug = CS.Nimbra.ADebug
    local logger = debug.nimbraDefaultLogger
    assert(logger and rawequal(logger, debug.nimbraDefaultLogger) and logger.init == false)
    local found = false
    for _, plugin in ipairs(CS.Nimbra.LogManager.Instance.pluginCollection) do
      found = found or rawequal(plugin, logger)
    end
    assert(found, "the default plug-in registered itself")
    assert(logger.AcceptUpdates and not logger.Reflectible and logger.ObjectId == 0)
    local stepped = false
    for _, peer in ipairs(CS.Nimbra.HelvarObjectManager.Instance.acceptUpdatedObjectList) do
      stepped = stepped or rawequal(peer, logger)
    end
    assert(stepped, "the default plug-in takes a step each frame")
    assert(debug.LogPluginNimbra, "the default plug-in's class")
    assert(CS.Nimbra.ADebug.LogPluginSample, "the sample plug-in is there to copy")
    local manager = CS.Nimbra.HelvarObjectManager.Instance
    local objects = CS.Nimbra.HelvarObjectManager
    assert(objects.init == true and objects.container:GetComponent("HelvarObjectManager") == manager)
    local next = CS.Nimbra.HelvarObject.s_objectId
    assert(next >= 1, "ids count from 1")
  end},
  {"the version manager's interface and its stages by their names", function()
    local stages = CS.TovikMobile.TovikMobileVersionCallBack.VERSIONSTAGE
    assert(stages.VS_Filelist_Check == 31 and stages.VS_Success == 99)
    local manager = CS.TovikMobile.VersionMgr()
    -- Without a native manager every operation gives its default.
    assert(CS.TovikMobile.TovikMobileVersionMgrInterface.MgrPoll(manager) == false)
    assert(CS.TovikMobile.TovikMobileVersionMgrInterface.MgrGetMemorySize(manager) == 0)
  end},
  {"the download manager is the receiver of its plug-in's callbacks", function()
    assert(CS.TovikMobile.TovikBrondelPluginName.pluginName == "nimbra")
    local core = CS.Nimbra.Brondel.BrondelResMgrCore()
    local heard = {}
    core.callback = CS.Nimbra.Brondel.IBrondelCallBack()
    core.callback.InitReturn:Add(function(ok, code) heard[#heard + 1] = {ok, code} end)
    CS.TovikMobile.TovikMobileBrondelCallbackInterface.OnBrondelInitReturn(core, true, 4)
    assert(#heard == 1 and heard[1][1] == true and heard[1][2] == 4)
    assert(CS.TovikMobile.TovikBrondelPluginCallBack.mImpCB == nil, "no native callback came")
    assert(CS.TovikMobile.TovikMobileVersionCallBack.mImpCB == nil, "no native callback came")
  end},
  {"a list's pool of returned cells and the bundle manager's loaded bundles", function()
    local list = CS.Engine.SceneObject.Create("List"):AddComponent("ScrollViewController")
    assert(type(list.pool) == "table" and #list.pool == 0)
    assert(CS.AssetBundleManager.One()._LoadedAssetBundles == nil, "made by the first Initialize")
  end},
  {"the reporting codec's writer, reader and helpers, and its log level", function()
    local writer = CS.Rqm.TBufferWriter()
    assert(CS.Rqm.CustomInfo({k = "v"}):Encode(writer))
    local bytes = "\0\0\0\1\0\0\0\1k\0\0\0\1v"
    assert(writer:GetBufferData() == bytes)
    local count, same = writer:GetBufferData("abc")
    assert(count == -1 and same == "abc", "a short buffer takes nothing")
    count = writer:GetBufferData(string.rep("\255", 15))
    assert(count == 14)
    writer:Write(CS.Rqm.UserInfo())
    local stream = CS.Nimbra.ByteStream()
    local over = CS.Rqm.TBufferWriter(stream)
    over:Write(CS.Rqm.CustomInfo({k = "v"}))
    assert(over.stream == stream and stream:ToArray() == bytes, "a writer over a stream fills it")
    local back = CS.Rqm.CustomInfo({})
    assert(back:Decode(CS.Rqm.TBufferReader(bytes)) and back.KVInfo.k == "v")
    local reader = CS.Rqm.TBufferReader(bytes)
    assert(reader.position == 0 and reader.buffer == bytes)
    for _, gone in ipairs({"IsEof", "ReadArray", "ReadList", "WriteList"}) do
      assert(reader[gone] == nil and writer[gone] == nil, gone)
    end
    for _, family in ipairs({CS.Rqm, CS.Nimbra}) do
      assert(family.ByteConverter.ReverseEndian(1) == 256)
      assert(family.ByteConverter.String2Bytes("ab") == "ab")
      assert(family.ByteConverter.String2Bytes(nil) == nil)
    end
    assert(CS.Rqm.BasicClassTypeUtil.CreateObject("Rqm.UserInfo").Age == 0)
    local action = CS.Nimbra.BasicClassTypeUtil.CreateListItem("List<Nimbra.Action>")
    assert(action and action.Action == 0)
    assert(CS.Nimbra.BasicClassTypeUtil.CreateListItem("Nimbra.Action") == nil)
    assert(not pcall(CS.Nimbra.BasicClassTypeUtil.CreateObject, "No.Such.Type"))
    local log = CS.Rqm.TLog
    assert(log.tLevel == CS.Rqm.TLogPriority.Debug)
    log.tLevel = CS.Rqm.TLogPriority.None
    assert(log.tLevel == CS.Rqm.TLogPriority.None)
    log.tLevel = CS.Rqm.TLogPriority.Debug
  end},
  {"the account records' caches, mapped members and one-value constructors", function()
    local info = CS.Nimbra.Pelk.JsonInfo
    local ret = CS.Nimbra.Pelk.PelkBaseRet('{"retCode": 3}')
    local names = info.GetInfo(ret)
    assert(names[1] == "MethodNameId" and names[2] == "RetCode" and #names == 6, #names)
    assert(#info.JsonFields["Nimbra.Pelk.PelkBaseRet"] == 6)
    assert(#info.GetInfo(CS.FarmApplication.One()) == 0, "no record")
    local login = info.InstantiateType("Nimbra.Pelk.PelkLoginRet", {openid = "x", retCode = 2})
    assert(login.OpenId == "x" and login.RetCode == 2)
    assert(info.Constructors["Nimbra.Pelk.PelkLoginRet"], "the constructor is kept")
    assert(info.Constructors["Nimbra.Pelk.PelkBaseRet"] == nil, "only what was asked for")
    assert(info.InstantiateType("FarmApplication", {}) == nil)
    assert(not pcall(info.InstantiateType, "Nimbra.Pelk.PelkLoginRet", "not a map"))
  end},
}

local failures = {}
for _, case in ipairs(cases) do
  local ok, problem = pcall(case[2])
  if not ok then failures[#failures + 1] = case[1] .. ": " .. tostring(problem) end
end
assert(#failures == 0, table.concat(failures, "\n"))
