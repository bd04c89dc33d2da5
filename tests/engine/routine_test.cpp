/*
 * Pins down when coroutines run on a component resume: at which frame, under which clock, and what
 * ends them. Most routines here append a name and the current frame number to a list as they pass
 * a point, and the test steps a known number of frames and compares the list. A routine runs up to
 * its first wait inside StartRoutine, which is why the first marks carry frame 0.
 */
#include "engine/scene/routine.h"

#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "engine/time.h"
#include "support/engine_fixture.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

class Host : public Component {};

class RoutineTest : public EngineTest {
 protected:
  // Notes the frame and game time of each resumption.
  Routine Timed(std::string name, double seconds) {
    marks.push_back(name + "@" + std::to_string(Time::FrameCount()));
    co_await WaitSeconds(seconds);
    marks.push_back(name + "@" + std::to_string(Time::FrameCount()));
  }

  Ref<Host> host = SceneObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> marks;
};

TEST_F(RoutineTest, ScaledWaitsStopWhileTheGameIsPausedAndRealtimeOnesGoOn) {
  host->StartRoutine(Timed("scaled", 1.0));
  // The list is a parameter, not a capture: the closure is a temporary and is gone when the
  // routine resumes, while parameters live in the coroutine.
  host->StartRoutine([](std::vector<std::string>& marks) -> Routine {
    co_await WaitSecondsRealtime(1.0);
    marks.push_back("realtime@" + std::to_string(Time::FrameCount()));
  }(marks));
  // Eighths add up exactly.
  Step(5, 0.125);
  // Five frames have brought game time to 0.625. Paused, it stays there, while real time reaches
  // 1.0 at frame 8.
  Time::SetTimeScale(0);
  Step(10, 0.125);
  EXPECT_THAT(marks, ElementsAre("scaled@0", "realtime@8"));
  EXPECT_EQ(Time::DeltaTime(), 0);
  EXPECT_EQ(Time::GameTime(), 0.625);

  Time::SetTimeScale(2);
  // At double speed a frame adds 0.25: 0.875 is still short of 1.0, and the next one, frame 17,
  // reaches 1.125.
  Step(1, 0.125);
  EXPECT_EQ(marks.size(), 2u);
  Step(1, 0.125);
  EXPECT_EQ(marks.back(), "scaled@17");
  EXPECT_EQ(Time::UnscaledTime(), 2.125);
  EXPECT_EQ(Time::DeltaTime(), 0.25);
}

TEST_F(RoutineTest, NextFrameNestedRoutinesAndConditionsResumeInTheRoutinePhase) {
  bool ready = false;
  const auto inner = [](std::vector<std::string>& marks) -> Routine {
    marks.push_back("inner@" + std::to_string(Time::FrameCount()));
    co_await NextFrame();
    marks.push_back("inner end@" + std::to_string(Time::FrameCount()));
  };
  const Ref<RunningRoutine> running =
      host->StartRoutine([](std::vector<std::string>& marks, bool& ready, auto inner) -> Routine {
        // Awaiting a routine runs it at once, and the outer one goes on in the frame in which it
        // ends.
        co_await inner(marks);
        marks.push_back("outer@" + std::to_string(Time::FrameCount()));
        co_await WaitUntil([&] { return ready; });
        marks.push_back("ready@" + std::to_string(Time::FrameCount()));
      }(marks, ready, inner));
  Step(3);
  ready = true;
  EXPECT_FALSE(running->IsDone());
  Step();
  EXPECT_TRUE(running->IsDone());
  EXPECT_THAT(marks, ElementsAre("inner@0", "inner end@1", "outer@1", "ready@4"));
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentAndFailuresAreLogged) {
  // Destroys its own object in a step, so that its frame is destroyed only once the step is over.
  const Ref<RunningRoutine> suicidal = host->StartRoutine([](Ref<Host> host) -> Routine {
    co_await NextFrame();
    host->Owner()->Destroy();
    co_await NextFrame();
    ADD_FAILURE() << "ran after its component was destroyed";
  }(host));
  const Ref<RunningRoutine> sibling = host->StartRoutine(Timed("sibling", 10));
  const Ref<Host> other = SceneObject::Create("other")->AddComponent<Host>();
  other->StartRoutine([]() -> Routine {
    co_await NextFrame();
    throw FormatError("broken routine");
  }());
  Step(3);
  EXPECT_TRUE(suicidal->IsDone());
  EXPECT_TRUE(sibling->IsDone());
  EXPECT_THAT(marks, ElementsAre("sibling@0"));
  ASSERT_EQ(Lines(LogType::Error).size(), 1u);
  EXPECT_THAT(Lines(LogType::Error)[0], ::testing::HasSubstr("broken routine"));
}

// A stepper of another kind, as a script's coroutine is: three steps a frame apart.
class CountingStepper : public RoutineStepper {
 public:
  explicit CountingStepper(int& steps) : steps_(steps) {}
  bool Step() override {
    wait_ = NextFrame();
    // False means finished. The first step runs at the start and two frames bring the rest, so
    // three of the five frames step nothing.
    return ++steps_ < 3;
  }
  const Wait& CurrentWait() const override { return wait_; }

 private:
  // Refers to the caller's counter, which the test still reads after the stepper has ended.
  int& steps_;
  Wait wait_;
};

TEST_F(RoutineTest, AnyStepperServesAsARoutine) {
  int steps = 0;
  host->StartRoutine(Routine(std::make_unique<CountingStepper>(steps)));
  EXPECT_EQ(steps, 1);
  Step(5);
  EXPECT_EQ(steps, 3);
}

}  // namespace
}  // namespace Engine
