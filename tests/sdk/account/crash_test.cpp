#include <gmock/gmock.h>

#include "sdk/account/pelk_crash.h"
#include "sdk/account/pelk_fixture.h"
#include "sdk/account/pelk_services.h"
#include "sdk/account/vorel_agent.h"
#include "support/fresh_process.h"

namespace Nimbra::Pelk {
namespace {

// The agent starts once in a process, as it does in the game, and then hears every log line; so
// each test that starts it runs in a process of its own.

// The calls that reached the crash service's platform class.
Json AgentCalls(const Json& calls) {
  Json agent = Json::array();
  for (const Json& call : calls) {
    if (call["entry"] == "GameAgent_callStatic") agent.push_back(call["args"]);
  }
  return agent;
}

TEST_F(PelkTest, CrashChannelsStartOnlyWhenTheConfigurationSaysOne) {
  InFreshProcess([&] {
    SetAnswers("true", 0);
    PelkCrash::InitCrash();
    EXPECT_FALSE(VorelAgent::IsInitialized()) << "only \"1\" is true";
    SetAnswers("1", 0);
    PelkCrash::InitCrash();  // the channel list reads "1" too: a class that does not exist
    EXPECT_TRUE(LoggedStart("InitCrash failed ", Engine::LogType::Error));
    EXPECT_FALSE(VorelAgent::IsInitialized());
    PelkVorelCrash::Init();
    EXPECT_TRUE(VorelAgent::IsInitialized());
  });
}

TEST_F(PelkTest, TheAgentReportsErrorLinesAtItsThreshold) {
  InFreshProcess([&] {
    PelkVorelCrash::Init();
    Calls();
    Engine::Log::Info("an ordinary line");
    Engine::Log::Warning("a warning");
    EXPECT_TRUE(AgentCalls(Calls()).empty()) << "below the threshold of errors";

    Engine::Log::Error(
        "Unhandled Exception: System.NullReferenceException: the crop is gone at "
        "Farm.Field.Harvest () [0x00000] in <filename unknown>:0");
    const Json agent = AgentCalls(Calls());
    ASSERT_FALSE(agent.empty());
    const Json& post = agent.back();
    ASSERT_EQ(post[0], "postException");
    const Json arguments = ParseJson(post[1].get<std::string>());
    EXPECT_EQ(arguments[0], VorelAgent::EXCEPTION_TYPE_UNCAUGHT);
    EXPECT_EQ(arguments[1], "NullReferenceException");
    EXPECT_EQ(arguments[2], "the crop is gone");
    EXPECT_THAT(arguments[3].get<std::string>(), testing::HasSubstr("Farm.Field.Harvest ()"));

    PelkVorelCrash::SetAutoReportLogLevel(3);
    EXPECT_EQ(VorelAgent::GetAutoReportLogLevel(), LogSeverity::LogInfo);
    Calls();
    Engine::Log::Warning("a warning now");
    const Json warned = AgentCalls(Calls());
    ASSERT_FALSE(warned.empty());
    EXPECT_EQ(ParseJson(warned.back()[1].get<std::string>())[1], "MotraLogWarning");
    PelkVorelCrash::SetAutoReportLogLevel(0);
    EXPECT_EQ(VorelAgent::GetAutoReportLogLevel(), LogSeverity::LogException);
    EXPECT_FALSE(VorelAgent::IsDebugMode());
  });
}

TEST_F(PelkTest, FailuresAreReportedUnderTheirTypeNameUncaughtOrCaught) {
  InFreshProcess([&] {
    PelkVorelCrash::Init();
    Calls();
    VorelAgent::ReportUncaught(ArgumentError("the crop is gone"));
    const Json agent = AgentCalls(Calls());
    ASSERT_FALSE(agent.empty());
    ASSERT_EQ(agent.back()[0], "postException");
    const Json arguments = ParseJson(agent.back()[1].get<std::string>());
    EXPECT_EQ(arguments[0], VorelAgent::EXCEPTION_TYPE_UNCAUGHT);
    EXPECT_EQ(arguments[1], "ArgumentError");
    EXPECT_EQ(arguments[2], "the crop is gone");

    // A caught one, with the caller's message after its own.
    VorelAgent::ReportException(std::make_exception_ptr(ArgumentError("the crop is gone")),
                                "while harvesting");
    const Json caught = AgentCalls(Calls());
    ASSERT_FALSE(caught.empty());
    const Json given = ParseJson(caught.back()[1].get<std::string>());
    EXPECT_EQ(given[0], VorelAgent::EXCEPTION_TYPE_CAUGHT);
    EXPECT_EQ(given[1], "ArgumentError");
    EXPECT_EQ(given[2], "the crop is gone\n***while harvesting");
    VorelAgent::ReportException(nullptr, "nothing");
    EXPECT_TRUE(AgentCalls(Calls()).empty());
  });
}

TEST_F(PelkTest, ALogListenerThatLogsDoesNotRecurse) {
  InFreshProcess([&] {
    PelkVorelCrash::Init();
    int heard = 0;
    VorelAgent::RegisterLogCallback([&](const std::string& line, const std::string&, int32_t) {
      ++heard;
      Engine::Log::Error("heard: " + line);
    });
    Engine::Log::Error("one line");
    EXPECT_EQ(heard, 1);
    VorelAgent::RegisterLogCallback(nullptr);
  });
}

}  // namespace
}  // namespace Nimbra::Pelk
