/*
 * Checks named timers that run on game time. LuaInvokeManager makes each timer a scene object
 * below /Helper/InvokeGroup under the timer's name, and Step(frames, seconds) moves the clock, so
 * callbacks run inside those steps. CreateInvoke takes the callback, the delay to the first call,
 * the period, a count and the name. A name is taken while its timer lives and free again once the
 * timer has ended, been removed or lost its object.
 */
#include "core/timers/lua_invoke_manager.h"

#include <gmock/gmock.h>

#include "engine/random.h"
#include "engine/scene/scene_object.h"
#include "engine/time.h"
#include "support/engine_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LuaInvokeManagerTest : public EngineTest {
 protected:
  // Records the game time of every call.
  Action Recorder() {
    return [this] { calls.push_back(Engine::Time::GameTime()); };
  }

  std::vector<double> calls;
};

TEST_F(LuaInvokeManagerTest, LivesWithItsTimersUnderTheKeptInvokeGroup) {
  const Ref<LuaInvokeManager> manager = LuaInvokeManager::One();
  EXPECT_EQ(LuaInvokeManager::One(), manager);
  manager->CreateInvoke(Recorder(), 1, -1, 0, "Watch");
  const Ref<Engine::SceneObject> group = Engine::SceneObject::Find("/Helper/InvokeGroup");
  ASSERT_TRUE(group);
  EXPECT_EQ(group->FindChild("LuaInvokeManager")->GetComponent<LuaInvokeManager>(), manager);
  EXPECT_TRUE(group->FindChild("Watch")->GetComponent<LuaInvokeController>());
}

TEST_F(LuaInvokeManagerTest, ATimeOutCallsOnceAndFreesItsName) {
  const Ref<LuaInvokeManager> manager = LuaInvokeManager::One();
  const std::string name = manager->SetTimeOut(Recorder(), 2);
  EXPECT_THAT(name, testing::StartsWith("timeout_"));
  EXPECT_TRUE(manager->HasInvoke(name));
  // Thirty frames of 0.1 seconds make 3 seconds, enough for a delay of 2. The tolerance below
  // allows for one frame and some rounding.
  Step(30, 0.1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0], 2.0, 0.11);
  EXPECT_FALSE(manager->HasInvoke(name));
  EXPECT_FALSE(Engine::SceneObject::Find("/Helper/InvokeGroup/" + name));
}

TEST_F(LuaInvokeManagerTest, AnIntervalTicksUntilCleared) {
  const Ref<LuaInvokeManager> manager = LuaInvokeManager::One();
  // The optional third argument is the delay to the first call, and the second becomes the period:
  // calls fall due at 0.5, 1.5 and 2.5 seconds, which is three in 3 seconds. The name then starts
  // with "interval_".
  const std::string name = manager->SetTimeOut(Recorder(), 1, 0.5f);
  EXPECT_THAT(name, testing::StartsWith("interval_"));
  Step(30, 0.1);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NEAR(calls[0], 0.5, 0.11);
  // Lateness can add up over the calls, so the third may be three frames late.
  EXPECT_NEAR(calls[2], 2.5, 0.31);
  manager->ClearInterval(name);
  Step(30, 0.1);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(LuaInvokeManagerTest, TheWatchdogsEleventhTickComesAtAboutElevenSeconds) {
  // A count of -1 sets no limit. The 600 frames of 0.02 seconds give 12 seconds, one more than the
  // eleventh tick needs.
  LuaInvokeManager::One()->CreateInvoke(Recorder(), 1, 1, -1, "LoginLoadingController");
  Step(600, 1.0 / 50);
  ASSERT_GE(calls.size(), 11u);
  // Each call drops the rest of its frame, so the ticks drift by at most a frame each.
  EXPECT_NEAR(calls[10], 11.0, 11 * 0.02 + 1e-6);
}

TEST_F(LuaInvokeManagerTest, CountsAndPeriodsGiveTheirNumberOfCalls) {
  struct Case {
    float period;
    int count;
    size_t calls;
  };
  // The columns are period, count and expected calls. A negative period gives one call whatever
  // the count, and so does a count of 0. Counts 1 and 2 both give two calls, and 3 gives three.
  const Case cases[] = {{1, 0, 1}, {-1, 5, 1}, {-1, -1, 1}, {1, 1, 2}, {1, 2, 2}, {1, 3, 3}};
  const Ref<LuaInvokeManager> manager = LuaInvokeManager::One();
  std::vector<int> counts(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The index is captured by value because it changes with the loop, while the counters are
    // shared and must outlive the timers' calls.
    manager->CreateInvoke([&counts, i] { ++counts[i]; }, 1, cases[i].period, cases[i].count,
                          "case" + std::to_string(i));
  }
  // Ten seconds are ample: the longest case is due at 1, 2 and 3 seconds.
  Step(100, 0.1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(counts[i], static_cast<int>(cases[i].calls)) << "case " << i;
    EXPECT_FALSE(manager->HasInvoke("case" + std::to_string(i))) << "case " << i;
  }
}

TEST_F(LuaInvokeManagerTest, WrongArgumentsAndNamesInUseChangeNothing) {
  const Ref<LuaInvokeManager> manager = LuaInvokeManager::One();
  manager->CreateInvoke(Recorder(), 1, -1, 0, "busy");
  int other = 0;
  // The name is in use, so this request is dropped and the first timer keeps running.
  manager->CreateInvoke([&] { ++other; }, 0.1f, -1, 0, "busy");
  manager->CreateInvoke(Recorder(), -1, -1, 0, "unarmed");
  manager->CreateInvoke(nullptr, 1, -1, 0, "empty");
  manager->CreateInvoke(Recorder(), 1, -1, 0, "");
  manager->ClearTimeOut("");
  // The two warnings come from the missing callback and the empty name. The name in use, the
  // negative delay and clearing an empty name log none.
  EXPECT_THAT(Lines(Engine::LogType::Warning),
              ElementsAre("CreateInvoke 传参有误！！！", "CreateInvoke 传参有误！！！"));
  manager->RemoveInvoke("");
  EXPECT_EQ(Lines(Engine::LogType::Warning).back(), "InvokeName null！！！");
  manager->RemoveInvoke("never made");
  EXPECT_FALSE(manager->HasInvoke(""));
  Step(20, 0.1);
  // Of all the requests above, just the first "busy" timer has fired.
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(other, 0);
}

TEST_F(LuaInvokeManagerTest, ATimerRemovedOrReplacedByItsOwnCallbackStops) {
  const Ref<LuaInvokeManager> manager = LuaInvokeManager::One();
  int first = 0;
  int second = 0;
  manager->CreateInvoke(
      [&] {
        ++first;
        // The running timer gives up its name at once, so the next line can take it for a new
        // timer. The old one must not tick again, although its period of 0.1 seconds would allow
        // many calls in the 2 seconds that follow.
        manager->RemoveInvoke("self");
        manager->CreateInvoke([&] { ++second; }, 0.5f, 0.5f, -1, "self");
      },
      0.1f, 0.1f, -1, "self");
  Step(20, 0.1);
  EXPECT_EQ(first, 1);
  EXPECT_GT(second, 1);
  EXPECT_TRUE(manager->HasInvoke("self"));
}

TEST_F(LuaInvokeManagerTest, AFailingCallbackIsCalledAgainAndPausedTimeStopsTimers) {
  const Ref<LuaInvokeManager> manager = LuaInvokeManager::One();
  int tries = 0;
  manager->CreateInvoke(
      [&] {
        // Calls one and two throw, and the third returns. A timer meant to fire once ends when a
        // call succeeds, so a failure leaves it armed.
        if (++tries < 3) throw ArgumentError("not yet");
      },
      0.1f, -1, 0, "flaky");
  Step(10, 0.1);
  EXPECT_EQ(tries, 3);
  EXPECT_FALSE(manager->HasInvoke("flaky"));

  manager->CreateInvoke(Recorder(), 0.5f, -1, 0, "paused");
  // At scale 0 the game time stands still, so 20 frames do not use up any of the delay. Back at
  // scale 1, the delay runs out within the next second.
  Engine::Time::SetTimeScale(0);
  Step(20, 0.1);
  EXPECT_THAT(calls, IsEmpty());
  Engine::Time::SetTimeScale(1);
  Step(10, 0.1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(LuaInvokeManagerTest, ATimeOutDrawsItsNameAgainWhileItIsInUse) {
  Engine::Random::SetSeed(7);
  // Draws the number that SetTimeOut will draw first under this seed, which gives the name it will
  // try. This holds as long as both use the same range.
  const std::string taken = "timeout_" + std::to_string(Engine::Random::Int(0, 100000000));
  Engine::Random::SetSeed(7);
  const Ref<LuaInvokeManager> manager = LuaInvokeManager::One();
  manager->CreateInvoke(Recorder(), 100, -1, 0, taken);
  // The seed must be set again right before the call, so that its first draw hits the taken name
  // and forces another.
  Engine::Random::SetSeed(7);
  const std::string name = manager->SetTimeOut(Recorder(), 0.1f);
  EXPECT_NE(name, taken);
  Step(5, 0.1);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(manager->HasInvoke(taken));
}

TEST_F(LuaInvokeManagerTest, ATimerWhoseObjectWasDestroyedGivesUpItsName) {
  const Ref<LuaInvokeManager> manager = LuaInvokeManager::One();
  manager->CreateInvoke(Recorder(), 1, -1, 0, "gone");
  // The object is destroyed behind the manager's back, and still the name must be free at once.
  Engine::SceneObject::Find("/Helper/InvokeGroup/gone")->Destroy();
  EXPECT_FALSE(manager->HasInvoke("gone"));
  manager->CreateInvoke(Recorder(), 0.1f, -1, 0, "gone");
  Step(5, 0.1);
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
