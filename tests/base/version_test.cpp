#include "base/version.h"

#include <gtest/gtest.h>

#include "base/error.h"

TEST(Version, ComparesPartByPartWithAMissingPartSmallest) {
  const auto v = [](const char* text) { return Version::Parse(text); };
  EXPECT_LT(v("1.2"), v("1.2.0"));
  EXPECT_LT(v("1.2.0"), v("1.2.1"));
  EXPECT_LT(v("1.9"), v("1.10"));
  EXPECT_EQ(v("2.5.1.0"), v("2.5.1.0"));
  for (const char* bad : {"", "1", "1.2.3.4.5", "1..2", "a.b", "1.-2", "1.2 "}) {
    EXPECT_THROW(Version::Parse(bad), FormatError) << bad;
  }
}
