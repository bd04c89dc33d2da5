#include "core/timers/file_queue_manager.h"

namespace {

Engine::Routine AwaitAction(Ref<FileQueueManager> manager, Ref<Engine::RunningRoutine> action);

}  // namespace

// Gives back the slot of an action that finished, then starts at most one waiting action when a
// slot is free.
void LaunchQueuedAction(const Ref<FileQueueManager>& manager, bool oneFinished) {
  FileQueueManager& self = *manager;
  if (oneFinished) self._currentConcurrentActionNum -= 1;
  if (self._currentConcurrentActionNum >= self._maxConcurrentActionNum || self.actions.empty()) {
    return;
  }
  FileQueueManager::OneAction next = std::move(self.actions.front());
  self.actions.pop();
  self._currentConcurrentActionNum += 1;
  Ref<Engine::RunningRoutine> running;
  try {
    running = next.Start(self);
  } catch (...) {
    self._currentConcurrentActionNum -= 1;
    throw;
  }
  self.StartRoutine(AwaitAction(manager, running));
}

namespace {

// Gives the action's slot back once it has finished, and fills it again.
Engine::Routine AwaitAction(Ref<FileQueueManager> manager, Ref<Engine::RunningRoutine> action) {
  // The condition holds no `Ref`: g++ 12 destroys a temporary of a co_await twice.
  const Engine::RunningRoutine* running = action.Get();
  co_await Engine::WaitUntil([running] { return running->IsDone(); });
  LaunchQueuedAction(manager, true);
}

}  // namespace

void FileQueueManager::AddAction(Engine::Routine enumerator) {
  HOTFIX(AddAction, enumerator);
  actions.push({std::move(enumerator)});
  LaunchQueuedAction(RefTo(this), false);
}

void FileQueueManager::StopAndClearActions() {
  HOTFIX(StopAndClearActions);
  actions = {};
}

int FileQueueManager::get_maxConcurrentActionNum() {
  HOTFIX(get_maxConcurrentActionNum);
  return _maxConcurrentActionNum;
}

int FileQueueManager::get_currentConcurrentActionNum() {
  HOTFIX(get_currentConcurrentActionNum);
  return _currentConcurrentActionNum;
}
