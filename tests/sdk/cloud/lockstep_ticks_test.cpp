// A frame's time reaches the lock-step library in its own unit, whatever number a script hands.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/cloud/lockstep/lock_step_impl.h"

namespace Nimbra::LockStep {
namespace {

TEST(LockStepTicks, FrameTimesBecomeTenthsOfAMillisecondWithinTheLibrarysRange) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  const struct {
    float seconds;
    std::int32_t ticks;
  } cases[] = {{0.0f, 0},        {0.016f, 160},     {-0.5f, -5000}, {3.57914e7f, kMost},
               {-1e30f, kLeast}, {INFINITY, kMost}, {NAN, 0}};
  for (const auto& [seconds, ticks] : cases) EXPECT_EQ(LibraryTicks(seconds), ticks) << seconds;
}

}  // namespace
}  // namespace Nimbra::LockStep
