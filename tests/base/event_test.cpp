#include "base/event.h"

#include <gtest/gtest.h>

TEST(Event, ARaiseCallsThoseSubscribedWhenItBegan) {
  Event<void()> event;
  std::string calls;
  const Action second = [&] { calls += "2"; };
  event.Add([&] {
    calls += "1";
    event.Remove(second);
    event.Add([&] { calls += "3"; });
  });
  event.Add(second);

  event();
  EXPECT_EQ(calls, "12");
  event();
  EXPECT_EQ(calls, "1213");
}

TEST(Callback, MayClearItselfWhileItRuns) {
  Callback<std::string()> callback;
  callback = [&callback, text = std::string(100, 'x')] {
    callback = nullptr;
    return text;
  };
  EXPECT_EQ(callback(), std::string(100, 'x'));
  EXPECT_THROW(callback(), MissingObjectError);
}
