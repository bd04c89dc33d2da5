#pragma once

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// Frees engine memory: lets go of the assets that nothing references, optionally forces a full
/// garbage collection, then calls one completion callback. Once made (by the first request) it
/// does the same by itself every 600 seconds of game time, for the rest of the run. Main thread.
class HOTFIXABLE DisposeTool : public RuvuZuve::MonoSingleton<DisposeTool> {
 public:
  /// Answers through `onComplete`, when given, once the unload has completed.
  void ResourcesUnLoadAndGC(const Action& onComplete, bool gc);

  void OnFrame() override;

  /// Seconds of scaled game time since the last periodic unload.
  float time = 0;
};
