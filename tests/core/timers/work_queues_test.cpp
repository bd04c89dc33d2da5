/*
 * Checks two queues that run routines across frames: FileQueueManager runs up to five at once,
 * ActionQueue one after another. Job notes its id when it starts, waits until that id is in the
 * released set, and notes it again at the end. A test therefore decides when an action may end by
 * filling the set and then stepping some frames. The last test feeds Lua functions to both queues
 * through the same AddAction.
 */
#include <gmock/gmock.h>

#include <set>

#include "core/lua/embla_manager.h"
#include "core/timers/action_queue.h"
#include "core/timers/file_queue_manager.h"
#include "support/engine_fixture.h"

namespace {

using testing::ElementsAre;

class WorkQueuesTest : public EngineTest {
 protected:
  // An action that notes its start and end and runs until `release` lets it go.
  Engine::Routine Job(int id) {
    // Making the routine does not run its body, so the id is noted when the queue starts the
    // action, not when it is added.
    started.push_back(id);
    co_await Engine::WaitUntil([this, id] { return released.contains(id); });
    finished.push_back(id);
  }

  std::vector<int> started;
  std::vector<int> finished;
  std::set<int> released;
};

TEST_F(WorkQueuesTest, TheFileQueueRunsFiveAtATimeInOrder) {
  const Ref<FileQueueManager> queue = FileQueueManager::One();
  for (int id = 1; id <= 7; ++id) queue->AddAction(Job(id));
  Step(3);
  EXPECT_THAT(started, ElementsAre(1, 2, 3, 4, 5));
  EXPECT_EQ(queue->get_currentConcurrentActionNum(), 5);
  // One action ends, so one place is free: 6 starts and 7 goes on waiting.
  released = {2};
  Step(3);
  EXPECT_THAT(started, ElementsAre(1, 2, 3, 4, 5, 6));
  released = {1, 2, 3, 4, 5, 6, 7};
  Step(5);
  EXPECT_THAT(started, ElementsAre(1, 2, 3, 4, 5, 6, 7));
  EXPECT_EQ(finished.size(), 7u);
  EXPECT_EQ(queue->get_currentConcurrentActionNum(), 0);
  EXPECT_EQ(queue->get_maxConcurrentActionNum(), 5);
}

TEST_F(WorkQueuesTest, StopAndClearLetsRunningActionsFinish) {
  const Ref<FileQueueManager> queue = FileQueueManager::One();
  for (int id = 1; id <= 7; ++id) queue->AddAction(Job(id));
  // The first five are already running without a single step, so the call drops just 6 and 7.
  queue->StopAndClearActions();
  released = {1, 2, 3, 4, 5, 6, 7};
  Step(5);
  EXPECT_THAT(finished, ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(WorkQueuesTest, TheActionQueueRunsOneAfterAnother) {
  const Ref<ActionQueue> queue = ActionQueue::One();
  queue->AddAction(Job(1));
  queue->AddAction(Job(2));
  EXPECT_TRUE(queue->isRunning);
  Step(3);
  EXPECT_THAT(started, ElementsAre(1));
  released = {1, 2};
  Step(5);
  EXPECT_THAT(finished, ElementsAre(1, 2));
  EXPECT_FALSE(queue->isRunning);
  EXPECT_THAT(
      Lines(Engine::LogType::Info),
      ElementsAre("ActionQueue AddAction 1", "ActionQueue StartQueueAsync actions.Count 0",
                  "ActionQueue AddAction 1", "ActionQueue StartQueueAsync actions.Count 0"));
}

TEST_F(WorkQueuesTest, AStoppedActionQueueStartsAgainWithTheNextAction) {
  const Ref<ActionQueue> queue = ActionQueue::One();
  // Stopping a queue that has not started must not keep it from starting later.
  queue->StopQueue();
  queue->AddAction(Job(1));
  queue->AddAction(Job(2));
  Step(2);
  // Unlike the file queue, this one also abandons the running action: 1 has started but never
  // finishes, even once released, and the waiting 2 never starts.
  queue->StopQueue();
  EXPECT_FALSE(queue->isRunning);
  queue->AddAction(Job(3));
  released = {1, 2, 3};
  Step(5);
  EXPECT_THAT(started, ElementsAre(1, 3));
  EXPECT_THAT(finished, ElementsAre(3));
}

TEST_F(WorkQueuesTest, BindingCallbacksReportsTheStartAndNeedsAProgressCallback) {
  const Ref<ActionQueue> queue = ActionQueue::One();
  // Binding reports progress at once, so a callback must exist by then. The failure comes before
  // the completion callback is stored.
  EXPECT_THROW(queue->BindCallback([] {}, nullptr), MissingObjectError);
  EXPECT_FALSE(queue->onComplete);
  queue->AddAction(Job(1));
  queue->AddAction(Job(2));
  std::vector<std::pair<int, int>> progress;
  queue->BindCallback([] {}, [&](int done, int total) { progress.emplace_back(done, total); });
  // Null is accepted now, because the progress callback bound before stays and is called again.
  // Job 1 is already taken and one waits, so both reports read 0 of 1.
  queue->BindCallback([] {}, nullptr);
  EXPECT_THAT(progress, ElementsAre(std::pair(0, 1), std::pair(0, 1)));
  EXPECT_EQ(queue->Count, 0);
}

// A Lua function is a routine of its own, so each queue has one operation that adds, with one slot.
TEST_F(WorkQueuesTest, LuaFunctionsRunAsActionsThroughTheOneAddAction) {
  const Ref<EmblaManager> host = EmblaManager::One();
  host->Init();
  // The first function yields once, and "c" must still come after "b" because the action queue
  // runs one at a time. The file action waits 0.5 seconds in its own queue and so ends last.
  host->DoString(R"(
    for _, queue in ipairs({CS.ActionQueue, CS.FileQueueManager}) do
      assert(pcall(embla.access, queue, "__Hotfix0_AddAction"))
      assert(not pcall(embla.access, queue, "__Hotfix1_AddAction"), "a second AddAction")
    end
    order = {}
    local queue = CS.ActionQueue.One()
    queue:AddAction(function() order[#order + 1] = "a" coroutine.yield() order[#order + 1] = "b" end)
    queue:AddAction(function() order[#order + 1] = "c" end)
    local files = CS.FileQueueManager.One()
    files:AddAction(function() coroutine.yield(0.5) order[#order + 1] = "file" end)
  )");
  Step(60, 0.05);
  host->DoString("joined = table.concat(order, ',')");
  EXPECT_EQ(host->Global()->Get<std::string>("joined"), "a,b,c,file");
}

}  // namespace
