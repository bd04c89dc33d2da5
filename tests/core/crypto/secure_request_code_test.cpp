/*
 * Checks the code that is computed from a player's id and the current hour. The expected values
 * are built from the same deployment file that the code under test loads, so the test holds no key
 * of its own.
 */
#include "core/crypto/secure_request_code.h"

#include <gtest/gtest.h>

#include "base/deployment.h"
#include "support/dev_server.h"
#include "support/engine_fixture.h"

class SecureRequestCodeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Deployment::Load(server.DeploymentFile());
  }

  // The hash written out once more, from the deployment file's own values.
  std::uint32_t Expected(const std::string& uin, const std::string& timeHash) const {
    // The sum is kept unsigned so that it wraps at 32 bits, where signed overflow would be
    // undefined. Each character counts as 0 to 255 on every platform.
    const Json& code = server.Deployment()["requestCode"];
    std::uint32_t hash = 0;
    for (const char c : uin + timeHash) {
      hash = hash * static_cast<std::uint32_t>(code["multiplier"].get<std::int32_t>()) +
             static_cast<unsigned char>(c);
    }
    return hash & static_cast<std::uint32_t>(code["mask"].get<std::int32_t>());
  }

  std::string Keys(const char* table, size_t index) const {
    return std::string(1, server.Deployment()["requestCode"][table].get<std::string>().at(index));
  }

  DevServer server;
};

TEST_F(SecureRequestCodeTest, HashesThePlayerAndTheHourInChinaTime) {
  const Ref<SecureRequestCode> code = SecureRequestCode::One();
  // 2026-01-31 23:59:59 and 2026-02-01 00:00:00 in UTC+8.
  const std::uint32_t lastSecond = 1769875199;
  // One second moves all three indexes: hour 23 to 0, day 30 to 0 and month 0 to 1, with days and
  // months counted from zero.
  const std::uint32_t nextDay = lastSecond + 1;
  EXPECT_EQ(code->Get_Time_Hash(lastSecond),
            Keys("hourKeys", 23) + Keys("dayKeys", 30) + Keys("monthKeys", 0));
  EXPECT_EQ(code->Get_Time_Hash(nextDay),
            Keys("hourKeys", 0) + Keys("dayKeys", 0) + Keys("monthKeys", 1));
  EXPECT_EQ(code->EnCode("10086", nextDay), Expected("10086", code->Get_Time_Hash(nextDay)));
  EXPECT_EQ(code->EnCode("", nextDay), Expected("", code->Get_Time_Hash(nextDay)));
  // 3599 seconds later it is 00:59:59, still the same hour.
  EXPECT_EQ(code->EnCode("10086", nextDay), code->EnCode("10086", nextDay + 3599));
  EXPECT_LE(code->EnCode("10086", nextDay), 0x7FFFFFFFu);
}
