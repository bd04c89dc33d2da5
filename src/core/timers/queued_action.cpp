#include "core/timers/queued_action.h"

#include "core/lua/coroutine_runner.h"
#include "engine/scene/scene_object.h"

namespace {

Ref<CoroutineRunner> RunnerOf(Engine::Component& queue, bool make) {
  const Ref<Engine::SceneObject> owner = queue.Owner();
  Ref<CoroutineRunner> runner = owner->GetComponent<CoroutineRunner>();
  if (!runner && make) runner = owner->AddComponent<CoroutineRunner>();
  return runner;
}

}  // namespace

Ref<Engine::RunningRoutine> QueuedAction::Start(Engine::Component& queue) {
  if (auto* routine = std::get_if<Engine::Routine>(&enumerator)) {
    return queue.StartRoutine(std::move(*routine));
  }
  return RunnerOf(queue, true)->StartCoroutine(std::get<Action>(enumerator));
}

void StopQueuedActions(Engine::Component& queue) {
  queue.StopRoutines();
  if (const Ref<CoroutineRunner> runner = RunnerOf(queue, false)) runner->StopRoutines();
}
