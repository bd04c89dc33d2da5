#include "engine/assets/load_request.h"

#include <memory>

#include "engine/assets/bundle.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/main_thread.h"

namespace Engine {

Ref<Bundle> LoadRequest::GetBundle() const { return bundle_.As<Bundle>(); }

Ref<LoadRequest> LoadRequest::Finishing(Ref<Asset> asset, Ref<Bundle> bundle) {
  Ref<LoadRequest> request = New<LoadRequest>();
  request->asset_ = std::move(asset);
  request->bundle_ = std::move(bundle);
  if (Loop::IsRunning()) {
    // Listeners often hold the request they listen to. When the engine stops before this runs,
    // the dropped action lets go of them, so that neither outlives the other.
    struct Pending {
      Ref<LoadRequest> request;
      ~Pending() {
        if (request && !request->done_) request->Completed.Clear();
      }
    };
    MainThread::Post(
        [pending = std::make_shared<Pending>(Pending{request})] { pending->request->Finish(); });
  } else {
    request->Finish();
  }
  return request;
}

void LoadRequest::Finish() {
  done_ = true;
  try {
    Completed();
  } catch (const std::exception& failure) {
    Log::Failure("a load's completion", failure);
  }
  Completed.Clear();
}

}  // namespace Engine
