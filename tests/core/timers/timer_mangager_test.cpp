/*
 * Checks the timer manager's conversion of time stamps and durations, and its countdowns on text
 * components. RegisterTextTimer shows the starting value at once; after that each elapsed second
 * shows one less, until an empty text ends the countdown and its entry leaves textTimers. The
 * tests advance game time in frames of 0.1 seconds and compare the texts shown.
 */
#include "core/timers/timer_mangager.h"

#include <gmock/gmock.h>

#include "core/timers/countdown_text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace {

// Both a component and a CountdownText, so it is passed as the former and written to as the
// latter. It keeps every text, which lets a test count the updates.
class FakeText : public Engine::Component, public CountdownText {
 public:
  void SetCountdownText(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

using TimerMangagerTest = EngineTest;

TEST_F(TimerMangagerTest, DatesAreInChinaTimeAndComeBackWhole) {
  const Ref<TimerMangager> timers = TimerMangager::One();
  // China time is eight hours ahead of UTC, so stamp 0 reads as 8 o'clock.
  EXPECT_EQ(timers->GetDate(0), (DateTime{1970, 1, 1, 8, 0, 0}));
  for (const std::int64_t t : {1LL, 1700000000LL, -86400LL}) {
    EXPECT_EQ(timers->GetTimeStamp(timers->GetDate(t)), t);
  }
  DateTime half = timers->GetDate(100);
  half.microsecond = 500000;
  // A half second goes to the even neighbour: 100.5 becomes 100, and 101.5 becomes 102.
  EXPECT_EQ(timers->GetTimeStamp(half), 100);
  half.second += 1;
  EXPECT_EQ(timers->GetTimeStamp(half), 102);
  // The Lua form gives empty text for zero and below, though GetDate accepts such stamps.
  EXPECT_EQ(timers->GetDate_LUA(0), "");
  EXPECT_EQ(timers->GetDate_LUA(-3), "");
  // One day plus 1:01:01 after the epoch, moved by eight hours, is 9:01:01 on 2 January.
  EXPECT_EQ(timers->GetDate_LUA(86400 + 3661),
            R"({"year":1970,"month":1,"day":2,"hour":9,"minute":1,"second":1})");
}

TEST_F(TimerMangagerTest, DurationsSplitIntoDaysHoursMinutesAndSeconds) {
  const Ref<TimerMangager> timers = TimerMangager::One();
  // A negative duration counts as zero here, while ToStopDescription below answers with an empty
  // object.
  EXPECT_EQ(timers->ToStopDescription_LUA(-5), R"({"day":0,"hour":0,"minute":0,"second":0})");
  EXPECT_EQ(timers->ToStopDescription_LUA(3661), R"({"day":0,"hour":1,"minute":1,"second":1})");
  EXPECT_EQ(timers->ToStopDescription_LUA(90061), R"({"day":1,"hour":1,"minute":1,"second":1})");
  EXPECT_EQ(timers->ToStopDescription(-1), Json::object());

  const Ref<FakeText> text = Engine::SceneObject::Create("Text")->AddComponent<FakeText>();
  for (const std::int64_t second : {3661LL, 86400LL, 0LL, -4LL, 59LL}) {
    timers->ShowTextMessage(text, second);
  }
  // Units that are zero are left out, so 86400 shows the day alone, and zero or less shows
  // nothing.
  EXPECT_THAT(text->shown, testing::ElementsAre("1时1分1秒", "1天", "", "", "59秒"));
}

TEST_F(TimerMangagerTest, ACountdownStepsOnceASecondAndEnds) {
  const Ref<TimerMangager> timers = TimerMangager::One();
  const Ref<FakeText> text = Engine::SceneObject::Create("Text")->AddComponent<FakeText>();
  timers->RegisterTextTimer(text, 65);
  EXPECT_EQ(text->shown.back(), "1分5秒");
  // Eleven frames make 1.1 seconds, which passes one second despite rounding but not two.
  Step(11, 0.1);
  EXPECT_EQ(text->shown.back(), "1分4秒");
  Step(65 * 11, 0.1);
  EXPECT_EQ(text->shown.back(), "");
  // The values from 65 down to 0 make 66 texts, the first of them shown on registration.
  EXPECT_EQ(text->shown.size(), 66u);
  EXPECT_TRUE(timers->textTimers.empty());
}

TEST_F(TimerMangagerTest, AUiTextShowsTheCountdownAndAnyOtherComponentIsRefused) {
  const Ref<TimerMangager> timers = TimerMangager::One();
  const Ref<Engine::Text> label =
      Engine::SceneObject::Create("Label")->AddComponent<Engine::Text>();
  timers->RegisterTextTimer(label, 61);
  EXPECT_EQ(label->text, "1分1秒");
  Step(11, 0.1);
  EXPECT_EQ(label->text, "1分");
  const Ref<Engine::Component> plain =
      Engine::SceneObject::Create("Plain")->AddComponent<Engine::Image>();
  // An image is neither a UI text nor a CountdownText.
  EXPECT_THROW(timers->ShowTextMessage(plain, 5), InvalidCastError);
}

TEST_F(TimerMangagerTest, ARegisteredTextIsResetAndADestroyedOneIsDropped) {
  const Ref<TimerMangager> timers = TimerMangager::One();
  const Ref<FakeText> kept = Engine::SceneObject::Create("Kept")->AddComponent<FakeText>();
  const Ref<FakeText> gone = Engine::SceneObject::Create("Gone")->AddComponent<FakeText>();
  timers->RegisterTextTimer(kept, 10);
  timers->RegisterTextTimer(gone, 10);
  // Registering the same text again restarts its countdown at 120 and adds no second entry.
  timers->RegisterTextTimer(kept, 120);
  EXPECT_EQ(kept->shown.back(), "2分");
  EXPECT_EQ(timers->textTimers.size(), 2u);

  // The destroyed text is never unregistered; its entry goes while time advances, and the other
  // countdown carries on.
  gone->Owner()->Destroy();
  Step(12, 0.1);
  EXPECT_EQ(kept->shown.back(), "1分59秒");
  EXPECT_EQ(timers->textTimers.size(), 1u);
  timers->UnRegisterTextTimer(kept);
  EXPECT_TRUE(timers->textTimers.empty());

  // A null text is answered with a warning, not an exception.
  timers->RegisterTextTimer(nullptr, 5);
  EXPECT_EQ(Lines(Engine::LogType::Warning).back(), "注册有误！！！");
}

}  // namespace
