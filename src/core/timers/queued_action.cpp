/*
 * Starts a stored routine on the queue's component and moves it out of the entry, so an entry
 * serves for one start.
 */
#include "core/timers/queued_action.h"

Ref<Engine::RunningRoutine> QueuedAction::Start(Engine::Component& queue) {
  return queue.StartRoutine(std::move(enumerator));
}
