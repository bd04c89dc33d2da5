#include "core/assets/dispose_tool.h"

#include "core/lua/garbage.h"
#include "core/services/farm_debugger.h"
#include "engine/assets/load_request.h"
#include "engine/assets/resources.h"
#include "engine/time.h"

namespace {

constexpr float kUnloadPeriod = 600;

Engine::Routine FinishUnload(Ref<Engine::LoadRequest> unload, Action onComplete, bool gc) {
  co_await Engine::UntilDone(unload);
  FarmDebugger::Log(std::string("UnloadUnusedAssets isdone ") +
                    (unload->IsDone() ? "True" : "False"));
  if (gc) Embla::CollectAllGarbage();
  if (onComplete) onComplete();
}

}  // namespace

void DisposeTool::ResourcesUnLoadAndGC(const Action& onComplete, bool gc) {
  HOTFIX(ResourcesUnLoadAndGC, onComplete, gc);
  StartRoutine(FinishUnload(Engine::Resources::UnloadUnusedAssets(), onComplete, gc));
}

void DisposeTool::OnFrame() {
  HOTFIX(OnFrame);
  time += Engine::Time::DeltaTime();
  if (time < kUnloadPeriod) return;
  // What went over the period is dropped.
  time = 0;
  ResourcesUnLoadAndGC(nullptr, true);
}
