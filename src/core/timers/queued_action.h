#pragma once

#include <variant>

#include "base/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "reflect/annotations.h"

/// One entry of a work queue: a routine of the host, or a Lua function that runs as a coroutine.
struct HOST_ONLY QueuedAction {
  std::variant<Engine::Routine, Action> enumerator;

  /// Starts it on `queue`'s object; a Lua function runs on a `CoroutineRunner` there.
  Ref<Engine::RunningRoutine> Start(Engine::Component& queue);
};

/// Stops every routine that the queue started, on itself and on its object's coroutine runner.
HOST_ONLY void StopQueuedActions(Engine::Component& queue);
