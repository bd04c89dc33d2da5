#pragma once

#include <queue>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "core/timers/queued_action.h"
#include "reflect/hotfix.h"

/// Runs routines with at most five at a time; the others wait in the order they were added.
/// Main thread only.
class HOTFIXABLE FileQueueManager : public RuvuZuve::MonoSingleton<FileQueueManager> {
 public:
  using OneAction = QueuedAction;

  /// Adds a routine: one that an operation gives, or a Lua function run as a coroutine.
  void AddAction(Engine::Routine enumerator);
  /// Empties the queue; running actions go on.
  void StopAndClearActions();

  int get_maxConcurrentActionNum();
  int get_currentConcurrentActionNum();

 private:
  friend void LaunchQueuedAction(const Ref<FileQueueManager>& manager, bool oneFinished);

  std::queue<OneAction> actions;
  int _maxConcurrentActionNum = 5;
  int _currentConcurrentActionNum = 0;
};
