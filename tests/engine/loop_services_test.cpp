/*
 * Runs the loop's services in an engine fixture: log listeners, posted work, frame phases, seeded
 * random numbers, quitting, messages by name and quit signals. The tests advance frames by hand
 * with Step and often compare a journal, to which components and callbacks append as they run,
 * with the expected order. Threads are joined before the results are read, so anything a thread
 * posted is already queued when the next frame begins.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "base/error.h"
#include "base/json.h"
#include "engine/main_thread.h"
#include "engine/quit_signals.h"
#include "engine/random.h"
#include "engine/scene/scene_object.h"
#include "reflect/registry.h"
#include "support/engine_fixture.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

using LoopTest = EngineTest;

TEST_F(LoopTest, LogListenersHearOtherThreadsAndMayLogThemselves) {
  // Atomic because the listener runs on the writer's thread: the count is full after the join,
  // with no frame stepped in between.
  std::atomic<int> heard = 0;
  const Callback<void(LogType, const std::string&)> echo = [&](LogType, const std::string& line) {
    ++heard;
    // A listener's own line is not handed back to listeners; otherwise this would call itself
    // without end and the count would pass 100.
    Log::Info("echo of " + line);
  };
  Log::Received.Add(echo);
  std::thread writer([] {
    for (int i = 0; i < 100; ++i) Log::Warning("line " + std::to_string(i));
  });
  writer.join();
  Log::Received.Remove(echo);
  EXPECT_EQ(heard, 100);
  EXPECT_EQ(Lines(LogType::Warning).size(), 100u);
  // The echo went to stderr only.
  EXPECT_TRUE(Lines(LogType::Info).empty());
}

// Records the phase of the frame in which things run.
class Stepper : public Component {
 public:
  // Points at a vector local to the test, so each test sets it before the first frame that has a
  // Stepper.
  static inline std::vector<std::string>* journal = nullptr;
  void OnFrame() override { journal->push_back("frame"); }
};

TEST_F(LoopTest, PostedWorkRunsAtTheStartOfTheNextFrameInOrder) {
  std::vector<std::string> journal;
  Stepper::journal = &journal;
  SceneObject::Create("stepper")->AddComponent<Stepper>();
  Step();
  journal.clear();

  std::thread poster([&] {
    MainThread::Post([&] {
      EXPECT_TRUE(MainThread::IsCurrent());
      journal.push_back("first");
      // Work posted while posted work runs waits for the following frame. The journal then holds
      // first, second and frame, so this entry lands at index 3.
      MainThread::Post([&] { journal.push_back("posted from the main thread"); });
      // The exception costs one logged error, and the second post still runs in the same frame.
      throw FormatError("posted failure");
    });
    MainThread::Post([&] { journal.push_back("second"); });
  });
  poster.join();
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_THAT(journal, ElementsAre("first", "second", "frame"));
  Step();
  EXPECT_EQ(journal[3], "posted from the main thread");
  EXPECT_EQ(Lines(LogType::Error).size(), 1u);
}

TEST_F(LoopTest, PhaseStepsRunInFrameOrderAndTheSeedRepeatsARun) {
  std::vector<std::string> journal;
  Stepper::journal = &journal;
  SceneObject::Create("stepper")->AddComponent<Stepper>();
  const Action animation = [&] { journal.push_back("animation"); };
  Loop::AddStep(FramePhase::Animation, animation);
  // Registered after the animation step yet run before it: the phase decides the order. Two frames
  // give three entries each and the third, without the animation, gives two.
  Loop::AddStep(FramePhase::Input, [&] { journal.push_back("input"); });
  Step(2);
  Loop::RemoveStep(FramePhase::Animation, animation);
  Step();
  EXPECT_THAT(journal, ElementsAre("input", "frame", "animation", "input", "frame", "animation",
                                   "input", "frame"));
  EXPECT_EQ(backend_->FramesDrawn(), 3);

  // Scripts pass phases as numbers; one that names no phase is refused, not used as an index.
  for (const int undeclared : {-1, 8, 1 << 20}) {
    EXPECT_THROW(Loop::AddStep(static_cast<FramePhase>(undeclared), animation), ArgumentError);
    EXPECT_THROW(Loop::RemoveStep(static_cast<FramePhase>(undeclared), animation), ArgumentError);
  }

  Random::SetSeed(7);
  const int first = Random::Int(0, 100000000);
  Random::SetSeed(7);
  EXPECT_EQ(Random::Int(0, 100000000), first);
  EXPECT_EQ(Random::Int(5, 5), 5);
}

// A quit is asked of the running engine: the next one starts without it.
TEST_F(LoopTest, AQuitEndsWithTheEngineThatWasAskedToQuit) {
  Loop::Quit();
  EXPECT_TRUE(Loop::QuitRequested());
  RestartEngine();
  EXPECT_FALSE(Loop::QuitRequested());
}

// Receives messages by name through a type entry made by hand, as the generated tables make them.
class Receiver : public Component {
 public:
  std::vector<std::string> got;
  void Ping() { got.push_back("ping"); }
  void Take(const Json& value) { got.push_back(WriteJson(value)); }
};

void RegisterReceiver() {
  // A static initialiser runs once in the process, so repeated calls do not add the type twice.
  static const bool once = [] {
    const auto method = [](const char* name, int parameters, Reflect::DynamicCall call) {
      return Reflect::Method{.name = name, .parameters = parameters, .dynamicCall = call};
    };
    Reflect::Add(Reflect::Type{
        .name = "Engine.Receiver",
        .id = typeid(Receiver),
        .baseId = typeid(void),
        .isObject = true,
        .methods = {method("Ping", 0,
                           [](Object* self, const Json*) { static_cast<Receiver*>(self)->Ping(); }),
                    method("Take", 1,
                           [](Object* self, const Json* value) {
                             static_cast<Receiver*>(self)->Take(*value);
                           }),
                    method("Fail", 0, [](Object*, const Json*) { throw FormatError("refused"); })},
    });
    return true;
  }();
  (void)once;
}

TEST_F(LoopTest, MessagesByNameReachEveryComponentThatHasTheOperation) {
  RegisterReceiver();
  const Ref<SceneObject> center = SceneObject::Create("PelkMessageCenter");
  const Ref<Receiver> first = center->AddComponent<Receiver>();
  const Ref<Receiver> second = center->AddComponent<Receiver>();
  SceneObject::Find("PelkMessageCenter")->SendMessage("Take", Json("1@&@{}"));
  // Ping takes no parameter, so the argument is dropped and the call still arrives.
  center->SendMessage("Ping", Json(2));
  center->SendMessage("Ping");
  // Both receivers throw, which makes two errors: the first failure does not keep the message from
  // the second.
  center->SendMessage("Fail");
  center->SendMessage("Missing");
  EXPECT_THAT(first->got, ElementsAre("\"1@&@{}\"", "ping", "ping"));
  EXPECT_EQ(second->got, first->got);
  EXPECT_EQ(Lines(LogType::Error).size(), 2u);
  EXPECT_THAT(Lines(LogType::Warning), ElementsAre(::testing::HasSubstr("Missing")));
  EXPECT_EQ(center->GetComponent("Receiver"), first);
}

// Both signals, from any thread, only raise the flag while they are caught; a second one would end
// the process, so each signal is sent once to a fresh catch.
TEST_F(LoopTest, QuitSignalsRaiseTheFlagUntilReleased) {
  for (const int signal : {SIGINT, SIGTERM}) {
    QuitSignals::Catch();
    EXPECT_FALSE(QuitSignals::Caught());
    // raise signals the calling thread and returns after the handler has run, so the flag is
    // settled once the thread is joined.
    std::thread([signal] { std::raise(signal); }).join();
    EXPECT_TRUE(QuitSignals::Caught());
    QuitSignals::Release();
    EXPECT_FALSE(QuitSignals::Caught());
  }
  // A null new action only queries, which shows that the release put the default handling back.
  struct sigaction now{};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace Engine
