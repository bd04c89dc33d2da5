#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

/// Runs `body`, with its expectations, in this program started afresh to run the current test
/// alone. For what happens the first time in a process: a native library is bound on its first use
/// and kept, so a test of a missing or refused library cannot share a process with the others.
/// The test passes when the body's expectations hold there.
inline void InFreshProcess(const std::function<void()>& body) {
  // In the fresh process: the body's failures go to the error stream, which the parent shows.
  const auto run = [&body] {
    body();
    const testing::TestResult& result =
        *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i) {
      const testing::TestPartResult& part = result.GetTestPartResult(i);
      if (part.failed()) {
        std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?",
                     part.line_number(), part.message());
      }
    }
    return result.Failed() ? 1 : 0;
  };
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(run()), testing::ExitedWithCode(0), "")
      << "the expectations, met in a process of its own";
  GTEST_FLAG_SET(death_test_style, style);
}
