#pragma once

#include "base/callback.h"
#include "engine/scene/component.h"
#include "reflect/hotfix.h"

/// A component on which scripts start routines: a Lua function runs as a coroutine, one step a
/// frame; yielding a number waits that many seconds of game time, yielding nothing waits a frame.
class HOTFIXABLE CoroutineRunner : public Engine::Component {
 public:
  /// Starts `routine`, which must be a Lua function. The routine ends with this component.
  Ref<Engine::RunningRoutine> StartCoroutine(const Action& routine);
};
