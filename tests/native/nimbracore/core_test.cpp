#include <gtest/gtest.h>

#include "base/native_library.h"
#include "nimbracore/nimbracore_entries.h"

namespace {

TEST(NimbraCore, StartsOnceAndTakesOnlyHttpsConfigurationAddresses) {
  EXPECT_EQ(NATIVE_CALL("nimbracore", nimbracore_init)(nullptr, 0), 0);
  EXPECT_EQ(NATIVE_CALL("nimbracore", nimbracore_init)(nullptr, 0), 1);
  EXPECT_TRUE(
      NATIVE_CALL("nimbracore", nimbracore_configure_seturl)("https://config.farm.localhost"));
  EXPECT_FALSE(
      NATIVE_CALL("nimbracore", nimbracore_configure_seturl)("http://config.farm.localhost"));
  EXPECT_FALSE(NATIVE_CALL("nimbracore", nimbracore_configure_seturl)(nullptr));
  EXPECT_TRUE(NATIVE_CALL("nimbracore", nimbracore_configure_clear)());
  NATIVE_CALL("nimbracore", nimbracore_setUserInfo)("1", nullptr);
  NATIVE_CALL("nimbracore", nimbracore_releaseInstance)();
  EXPECT_EQ(NATIVE_CALL("nimbracore", nimbracore_init)(nullptr, 0), 0);
}

}  // namespace
