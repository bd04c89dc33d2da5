#include <gtest/gtest.h>

#include "base/date_time.h"
#include "base/error.h"
#include "base/json.h"
#include "base/strings.h"

TEST(Strings, NumbersAreReadWholeOrRefused) {
  EXPECT_EQ(Strings::Parse<int>(" +12 "), 12);
  EXPECT_EQ(Strings::Parse<float>("-1.5e1"), -15.0f);
  for (const char* text : {"", "1.5", "12x", "+-1", "True"}) {
    EXPECT_THROW(Strings::Parse<int>(text), FormatError) << text;
  }
  EXPECT_THROW(Strings::Parse<float>("nan"), FormatError);
  EXPECT_THROW(Strings::Parse<int>("2147483648"), OverflowError);
  EXPECT_THROW(Strings::Parse<unsigned>("-1"), OverflowError);
}

TEST(DateTime, ConvertsAndFormats) {
  const DateTime date = DateTime::FromMicroseconds(1'709'211'845'012'345);
  EXPECT_EQ(date.Format("yyyy-MM-dd HH:mm:ss:fff:ffffff"), "2024-02-29 13:04:05:012:012345");
  EXPECT_EQ(date.Format("yyyMMddhhmmssfff"), "20240229010405012");
  EXPECT_EQ(date.ToMicroseconds(), 1'709'211'845'012'345);
  EXPECT_EQ(DateTime::FromSeconds(-1).Format("yyyy-MM-dd HH:mm:ss"), "1969-12-31 23:59:59");
  EXPECT_THROW(DateTime::FromSeconds(INT64_MAX), ArgumentError);
  EXPECT_THROW((DateTime{.year = 2023, .month = 2, .day = 29}.ToMicroseconds()), ArgumentError);
}

TEST(Json, RefusesMalformedAndBottomlessDocuments) {
  EXPECT_THROW(ParseJson("{\"a\":"), FormatError);
  EXPECT_THROW(ParseJson("1e999"), FormatError);
  EXPECT_THROW(ParseJson(std::string(100'000, '[') + std::string(100'000, ']')), FormatError);
  EXPECT_TRUE(ParseJson("\"\\\"" + std::string(1000, '[') + "\"").is_string());
}
