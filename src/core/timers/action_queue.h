#pragma once

#include <queue>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "core/timers/queued_action.h"
#include "reflect/hotfix.h"

/// Runs routines one after another: each starts once the one before it has finished. The queue
/// starts when something is added and goes idle when it runs dry or is stopped. It stores a
/// completion callback and a progress callback, and reports (0, total) when they are bound. Main
/// thread only.
class HOTFIXABLE ActionQueue : public RuvuZuve::MonoSingleton<ActionQueue> {
 public:
  using OneAction = QueuedAction;

  /// Adds a routine (one that an operation gives, or a Lua function run as a coroutine) and
  /// starts the queue.
  Ref<ActionQueue> AddAction(Engine::Routine enumerator);
  /// Throws `MissingObjectError` when no progress callback was ever given.
  Ref<ActionQueue> BindCallback(const Action& callback,
                                const Callback<void(int, int)>& changeProgress);
  Ref<ActionQueue> StartQueue();
  /// Stops the queue and the running action and empties the queue.
  void StopQueue();

  HOST_ONLY std::queue<OneAction> actions;
  Action onComplete;
  Callback<void(int, int)> _changeProgress;
  Ref<Engine::RunningRoutine> queueRoutine;
  int Count = 1;
  int queueNum = 0;
  bool isRunning = false;
};
