/*
 * Checks the history of log lines and the viewer that shows it on the screen. LogHistory is static
 * and collects lines whether or not a viewer is visible; the viewer is a component that reads from
 * it and switches its own object on and off. Since the history outlives a test, SetUp empties it
 * and TearDown restores the capacity. The last test judges the result by the pixels that the
 * backend captures.
 */
#include "engine/log_viewer/log_viewer.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/headless/headless_backend.h"
#include "engine/log_viewer/log_history.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_rect.h"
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
  // Joined at once, so that "two" is certain to come before "three".
  std::thread([] { Engine::Log::Warning("two"); }).join();
  Engine::Log::Error("three");
  Engine::Log::Info("four");
  // Four lines went into room for three, so the oldest, "one", was dropped.
  EXPECT_THAT(Engine::LogHistory::Texts(), ElementsAre("two", "three", "four"));
  EXPECT_EQ(Engine::LogHistory::CountOf(Engine::LogType::Warning), 1);
  const auto records = Engine::LogHistory::Records();
  // records[0] is "two", which came from the other thread: such lines carry -1 in place of a time,
  // while "three" from the main thread has a real one.
  EXPECT_EQ(records[0].time, -1);
  EXPECT_GE(records[1].time, 0);
}

TEST_F(LogViewerTest, ShowsHidesAndClearsThroughItsObject) {
  const Ref<Engine::SceneObject> reporter = Engine::SceneObject::Create("Reporter");
  // Switched off before the viewer is added, so it begins hidden. The two lines logged meanwhile
  // still appear in it later.
  reporter->SetActive(false);
  const Ref<Engine::LogViewer> viewer = reporter->AddComponent<Engine::LogViewer>();
  Engine::Log::Warning("careful");
  Engine::Log::Error("broken");
  EXPECT_FALSE(viewer->IsShown());
  viewer->Show();
  EXPECT_TRUE(viewer->IsShown());
  EXPECT_TRUE(reporter->IsActiveSelf());
  // The number is an upper limit. The newest lines are taken but listed oldest first, so a limit
  // of 1 leaves only the error.
  EXPECT_EQ(viewer->Summary(5), "[W] careful\n[E] broken");
  EXPECT_EQ(viewer->Summary(1), "[E] broken");
  EXPECT_EQ(viewer->ErrorCount(), 1);
  viewer->Hide();
  EXPECT_FALSE(viewer->IsShown());
  viewer->Clear();
  EXPECT_EQ(viewer->Count(), 0);
  EXPECT_EQ(viewer->Summary(5), "");
}

// The view is a dark panel over the screen with the newest lines at its bottom; it follows new
// lines, and is drawn only while its object is shown.
TEST_F(LogViewerTest, ShowsTheNewestLinesInAScrollingPanel) {
  backend_->SetScreen({400, 300, 60});
  const Ref<Engine::SceneObject> reporter = Engine::SceneObject::Create("Reporter");
  reporter->SetActive(false);
  const Ref<Engine::LogViewer> viewer = reporter->AddComponent<Engine::LogViewer>();
  for (int i = 0; i < 40; ++i) Engine::Log::Info("line " + std::to_string(i));
  // While hidden the viewer draws nothing, and the screen is plain black.
  EXPECT_EQ(backend_->Capture()->GetPixel(200, 150), glm::vec4(0, 0, 0, 1));

  viewer->Show();
  Step(2);
  ASSERT_TRUE(viewer->linesText);
  EXPECT_EQ(viewer->linesText->text, viewer->Summary(200));
  const Ref<Engine::Texture> shot = backend_->Capture();
  const glm::vec4 panel = shot->GetPixel(300, 150);
  // Some blue but little light in total tells the dark panel from both the empty black screen and
  // the text.
  EXPECT_GT(panel.b, 0.0f);
  EXPECT_LT(panel.r + panel.g + panel.b, 0.5f);
  // Some text shows in the lower part of the panel, where the newest lines are.
  int lit = 0;
  for (int y = 150; y < 300; ++y) {
    // The panel's three channels add up to less than 0.5, so a red value above 0.6 can only come
    // from something drawn on it.
    for (int x = 0; x < 200; ++x) lit += shot->GetPixel(x, y).r > 0.6f ? 1 : 0;
  }
  EXPECT_GT(lit, 50);
  // 0 is the bottom of the scroll range, where the newest line is.
  EXPECT_NEAR(viewer->scrollView->get_verticalNormalizedPosition(), 0.0f, 1e-3f);
  // A handle shorter than its track means that the 40 lines do not all fit.
  EXPECT_LT(viewer->scrollView->verticalScrollbar->get_size(), 1.0f);

  const long layouts = Engine::Text::LayoutCount();
  Step(3);
  // Frames without a new line must not lay the text out again; that work is done only when the
  // history changes.
  EXPECT_EQ(Engine::Text::LayoutCount(), layouts);
  Engine::Log::Warning("newest");
  Step(1);
  EXPECT_THAT(viewer->linesText->text, testing::EndsWith("[W] newest"));
  viewer->Hide();
  // Captured without another Step, so hiding has to take effect at once.
  EXPECT_EQ(backend_->Capture()->GetPixel(200, 150), glm::vec4(0, 0, 0, 1));
}

}  // namespace
