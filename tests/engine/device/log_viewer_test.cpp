#include "engine/log_viewer/log_viewer.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/log_viewer/log_history.h"
#include "engine/scene/scene_object.h"
#include "reflect/hotfix.h"
#include "support/engine_fixture.h"

namespace {

using testing::ElementsAre;

class LogViewerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine::LogHistory::Start();
    Engine::LogHistory::Clear();
  }
  void TearDown() override {
    Engine::LogHistory::SetCapacity(1000);
    EngineTest::TearDown();
  }
};

TEST_F(LogViewerTest, KeepsTheNewestLinesFromEveryThread) {
  Engine::LogHistory::SetCapacity(3);
  Engine::Log::Info("one");
  std::thread([] { Engine::Log::Warning("two"); }).join();
  Engine::Log::Error("three");
  Engine::Log::Info("four");
  EXPECT_THAT(Engine::LogHistory::Texts(), ElementsAre("two", "three", "four"));
  EXPECT_EQ(Engine::LogHistory::CountOf(Engine::LogType::Warning), 1);
  const auto records = Engine::LogHistory::Records();
  EXPECT_EQ(records[0].time, -1);
  EXPECT_GE(records[1].time, 0);
}

TEST_F(LogViewerTest, ShowsHidesAndClearsThroughItsObject) {
  const Ref<Engine::SceneObject> reporter = Engine::SceneObject::Create("Reporter");
  reporter->SetActive(false);
  const Ref<Engine::LogViewer> viewer = reporter->AddComponent<Engine::LogViewer>();
  Engine::Log::Warning("careful");
  Engine::Log::Error("broken");
  EXPECT_FALSE(viewer->IsShown());
  viewer->Show();
  EXPECT_TRUE(viewer->IsShown());
  EXPECT_TRUE(reporter->IsActiveSelf());
  EXPECT_EQ(viewer->Summary(5), "[W] careful\n[E] broken");
  EXPECT_EQ(viewer->Summary(1), "[E] broken");
  EXPECT_EQ(viewer->ErrorCount(), 1);
  viewer->Hide();
  EXPECT_FALSE(viewer->IsShown());
  viewer->Clear();
  EXPECT_EQ(viewer->Count(), 0);
  EXPECT_EQ(viewer->Summary(5), "");
}

}  // namespace
