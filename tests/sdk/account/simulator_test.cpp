#include <gmock/gmock.h>
#include <unistd.h>

#include "sdk/account/pelk_fixture.h"
#include "sdk/account/pelk_login.h"
#include "support/subscriptions.h"
#include "support/temp_folder.h"

namespace Nimbra::Pelk {
namespace {

// The simulator reads the development project's folder, which is the working folder.
class SimulatorTest : public PelkTest {
 protected:
  void SetUp() override {
    PelkTest::SetUp();
    ASSERT_EQ(chdir(project.Path().c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir("/"), 0);
    PelkTest::TearDown();
  }

  TempFolder project;
};

TEST_F(SimulatorTest, ConfigurationLinesAreTrimmedAndCutAtTheSecondEquals) {
  EXPECT_EQ(MotraEditorData::GetConfig("KEY"), "");
  EXPECT_THAT(Lines(Engine::LogType::Error),
              testing::Contains("There is no PelkConfig.ini in Android SDK, path = "
                                "Plugins/Android/assets/PelkConfig.ini"));
  Files::WriteAtomically(project / "Assets/Plugins/Android/assets/PelkConfig.ini",
                         "no equals here\n  KEY =  value = more \nOTHER=1\n");
  EXPECT_EQ(MotraEditorData::GetConfig("KEY"), "value");
  EXPECT_EQ(MotraEditorData::GetConfig("OTHER"), "1");
  EXPECT_EQ(MotraEditorData::GetConfig("key"), "");
}

TEST_F(SimulatorTest, ALoginFromTheChannelsFileReachesTheDispatcherWithTheMockToken) {
  const std::string folder = project / "Assets/Pelk/Scripts/MotraEditor/Data/";
  const std::string json = R"({"retCode":0,"openid":"sim"})";
  Files::WriteAtomically(folder + "KavoLoginData.txt", json);
  std::vector<Ref<PelkLoginRet>> heard;
  Subscriptions listening;
  listening.Add(PelkLogin::LoginRetEvent,
                [&](Ref<PelkLoginRet> record) { heard.push_back(record); });
  PelkLogin::MotraEditorLogin(112, "Kavo", "");
  Step(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0]->MethodNameId, 112);
  EXPECT_EQ(heard[0]->OpenId, "sim");
  EXPECT_EQ(heard[0]->Token, MotraEditorData::MockToken);
  EXPECT_EQ(Files::ReadText(folder + "LoginData.txt"), json);

  PelkLogin::MotraEditorLogout();
  EXPECT_TRUE(Logged("Simulator Logout data is empty."));
  EXPECT_TRUE(Files::IsFile(folder + "LogoutData.txt")) << "made empty, to be filled by hand";
  for (const std::string& line : PelkLines()) {
    EXPECT_THAT(line, testing::Not(testing::HasSubstr(MotraEditorData::MockToken)));
  }
}

}  // namespace
}  // namespace Nimbra::Pelk
