#include "core/timers/file_queue_manager.h"

// Starts at most one waiting action, when a slot is free.
void LaunchQueuedAction(const Ref<FileQueueManager>& manager) {
  FileQueueManager& self = *manager;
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
  self.StartRoutine(
      [](Ref<FileQueueManager> owner, Ref<Engine::RunningRoutine> action) -> Engine::Routine {
        co_await Engine::WaitUntil([action] { return action->IsDone(); });
        owner->_currentConcurrentActionNum -= 1;
        LaunchQueuedAction(owner);
      }(manager, running));
}

void FileQueueManager::AddAction(const Action& enumerator) {
  HOTFIX(AddAction, enumerator);
  actions.push({enumerator});
  LaunchQueuedAction(RefTo(this));
}

void FileQueueManager::AddAction(Engine::Routine enumerator) {
  actions.push({std::move(enumerator)});
  LaunchQueuedAction(RefTo(this));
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
