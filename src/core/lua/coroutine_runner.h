#pragma once

#include "base/callback.h"
#include "engine/scene/component.h"
#include "reflect/hotfix.h"

/// A component on which scripts start routines: a Lua function runs as a coroutine, one step a
/// frame. What it yields decides the wait: a number or a `CS.Engine.SecondsWait(s)` waits that many
/// seconds of game time, a routine (such as the one an operation gives) runs nested until it ends,
/// and anything else, or nothing, waits a frame.
class HOTFIXABLE CoroutineRunner : public Engine::Component {
 public:
  /// Starts `routine`, which must be a Lua function. The routine ends with this component.
  Ref<Engine::RunningRoutine> StartCoroutine(const Action& routine);
};
