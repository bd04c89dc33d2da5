#pragma once

#include "base/event.h"
#include "engine/assets/asset.h"
#include "engine/scene/routine.h"

/// An asynchronous load or unload. The work itself is done when the request is made; the request
/// reports done at the start of the next frame, as the engine's loads do, and then raises
/// `Completed` once. Routines wait for it with `WaitUntil`. Main thread only.
namespace Engine {

class Bundle;

class LoadRequest : public Object {
 public:
  bool IsDone() const { return done_; }
  /// 1 once done, 0 before.
  float Progress() const { return done_ ? 1.0f : 0.0f; }

  /// The loaded asset; empty when there was none, or for a bundle load or an unload.
  Ref<Asset> GetAsset() const { return asset_; }
  /// The loaded bundle; empty when there was none.
  Ref<Bundle> GetBundle() const;

  Event<void()> Completed;

  /// Reports done in the next frame (at once when the engine is not running).
  HOST_ONLY static Ref<LoadRequest> Finishing(Ref<Asset> asset, Ref<Bundle> bundle);

 private:
  void Finish();

  Ref<Asset> asset_;
  Ref<Object> bundle_;
  bool done_ = false;
};

/// For a routine: `co_await UntilDone(request);` goes on in the first frame after it is done.
HOST_ONLY inline Wait UntilDone(Ref<LoadRequest> request) {
  return WaitUntil([request = std::move(request)] { return request->IsDone(); });
}

}  // namespace Engine
