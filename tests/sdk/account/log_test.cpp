#include <gmock/gmock.h>

#include "sdk/account/pelk_log.h"
#include "support/engine_fixture.h"

namespace Nimbra::Pelk {
namespace {

TEST(PelkLogMask, SecretsAreMaskedWhereverTheyStand) {
  const struct {
    const char* text;
    const char* masked;
  } cases[] = {
      {R"({"openid":"o","token":"abc"})", R"({"openid":"o","token":"********"})"},
      {R"({"confirm_code":"1234","token" : "x\"y"})",
       R"({"confirm_code":"********","token" : "********"})"},
      {R"({"channel_info":"{\"token\":\"inner\",\"a\":1}"})",
       R"({"channel_info":"{\"token\":\"********\",\"a\":1}"})"},
      {R"({"token":12345,"b":2})", R"({"token":********,"b":2})"},
      {R"(cut short {"token":"abcdef)", R"(cut short {"token":"********)"},
      {"openid=o&token=abc&x=1", "openid=o&token=********&x=1"},
      {R"({"access_token":"s"})", R"({"access_token":"********"})"},
      {R"({"tokens":"kept","mytoken":"kept"})", R"({"tokens":"kept","mytoken":"kept"})"},
  };
  for (const auto& each : cases) EXPECT_EQ(PelkLog::Mask(each.text), each.masked) << each.text;
}

class PelkLogTest : public EngineTest {
 protected:
  void TearDown() override {
    PelkLog::SetLevel(savedLevel_);
    EngineTest::TearDown();
  }

 private:
  const int32_t savedLevel_ = PelkLog::GetLevel();
};

TEST_F(PelkLogTest, TheLevelFiltersAndFullLogCutsWholeCharacters) {
  PelkLog::SetLevel(3);
  PelkLog::Log("log");
  PelkLog::LogWarning("warning");
  PelkLog::LogError("error");
  PelkLog::SetLevel(0);
  PelkLog::Log("log");
  PelkLog::LogWarning("warning");
  EXPECT_THAT(Lines(Engine::LogType::Info), testing::ElementsAre("Pelk : log"));
  EXPECT_THAT(Lines(Engine::LogType::Warning), testing::ElementsAre("Pelk : warning"));
  EXPECT_THAT(Lines(Engine::LogType::Error), testing::ElementsAre("Pelk : error"));

  PelkLog::SetLevel(4);
  PelkLog::FullLog(std::string(1100, 'a'));
  std::string wide;
  for (int i = 0; i < 600; ++i) wide += "田";
  PelkLog::FullLog(R"({"token":")" + std::string(600, 't') + "\"}" + wide);
  const auto lines = Lines(Engine::LogType::Info);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1].size(), 7 + 512u);
  EXPECT_EQ(lines[2].size(), 7 + 512u);
  EXPECT_EQ(lines[3].size(), 7 + 76u);
  EXPECT_EQ(lines[4].substr(7, 20), R"({"token":"********"})");
  EXPECT_EQ(lines[4].size(), 7 + 20 + (512 - 20) * 3u);
  EXPECT_EQ(lines[5].size(), 7 + (600 - 492) * 3u);
  for (const std::string& line : lines) EXPECT_THAT(line, testing::Not(testing::HasSubstr("ttt")));
}

}  // namespace
}  // namespace Nimbra::Pelk
