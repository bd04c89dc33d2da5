/*
 * Runs queued routines one at a time on a single driving coroutine. Adding an action also starts
 * the driver when `isRunning` is false; the driver takes the front action, waits until it is done
 * and repeats until the queue is empty.
 */
#include "core/timers/action_queue.h"

#include "core/services/farm_debugger.h"

namespace {

Engine::Routine RunQueue(Ref<ActionQueue> queue) {
  for (;;) {
    if (queue->actions.empty()) {
      // Cleared before the driver ends, so that the next `AddAction` starts a new one.
      queue->isRunning = false;
      co_return;
    }
    queue->isRunning = true;
    // Taken out before it starts, so `actions` holds only waiting entries; those added meanwhile
    // are met on a later turn.
    ActionQueue::OneAction next = std::move(queue->actions.front());
    queue->actions.pop();
    const Ref<Engine::RunningRoutine> running = next.Start(*queue);
    FarmDebugger::Log("ActionQueue StartQueueAsync actions.Count " +
                      std::to_string(queue->actions.size()));
    // The condition holds no `Ref`: g++ 12 destroys a temporary of a co_await twice.
    const Engine::RunningRoutine* action = running.Get();
    co_await Engine::WaitUntil([action] { return action->IsDone(); });
  }
}

}  // namespace

Ref<ActionQueue> ActionQueue::AddAction(Engine::Routine enumerator) {
  HOTFIX(AddAction, enumerator);
  actions.push({std::move(enumerator)});
  FarmDebugger::Log("ActionQueue AddAction " + std::to_string(actions.size()));
  return StartQueue();
}

Ref<ActionQueue> ActionQueue::BindCallback(const Action& callback,
                                           const Callback<void(int, int)>& changeProgress) {
  HOTFIX(BindCallback, callback, changeProgress);
  if (changeProgress) _changeProgress = changeProgress;
  Count = 0;
  // Counts the actions still waiting at this moment; one that the driver has already taken is not
  // included.
  queueNum = static_cast<int>(actions.size());
  _changeProgress(0, queueNum);
  onComplete = callback;
  return RefTo(this);
}

Ref<ActionQueue> ActionQueue::StartQueue() {
  HOTFIX(StartQueue);
  if (!isRunning) queueRoutine = StartRoutine(RunQueue(RefTo(this)));
  return RefTo(this);
}

void ActionQueue::StopQueue() {
  HOTFIX(StopQueue);
  if (!queueRoutine.Get()) return;
  queueRoutine->Stop();
  StopRoutines();
  actions = {};
  queueRoutine = nullptr;
  // A stopped driver can't reset the flag itself, and while it stayed true `StartQueue` would
  // start nothing.
  isRunning = false;
}
