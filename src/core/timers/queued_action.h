#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "reflect/annotations.h"

/// One entry of a work queue: the routine it runs, started on the queue itself.
struct HOST_ONLY QueuedAction {
  Engine::Routine enumerator;

  Ref<Engine::RunningRoutine> Start(Engine::Component& queue);
};
