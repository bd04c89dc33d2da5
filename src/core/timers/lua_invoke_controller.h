#pragma once

#include <string>

#include "base/callback.h"
#include "engine/scene/component.h"
#include "reflect/hotfix.h"

class LuaInvokeManager;

/// One named timer, on a scene object of its own under "/Helper/InvokeGroup". It adds the frame's
/// game time and calls its callback once `startTime` has passed, then, with a period and a count
/// other than 0, again every `loopOnceTime` seconds: `loopTime` -1 without end, N > 0 for
/// max(N, 2) calls in all. A call resets the time rather than subtracting the period. A spent
/// timer removes itself from its manager. Main thread only.
class HOTFIXABLE LuaInvokeController : public Engine::Component {
 public:
  void OnFrame() override;
  /// Lets go of the callback and the manager, which hold it in turn.
  void OnDestroy() override;

  Action callBack;
  float startTime = -1;
  float loopOnceTime = -1;
  int loopTime = 0;
  Ref<LuaInvokeManager> _LuaInvokeManager;
  std::string _invokeName;
  float timeTemp = 0;
  bool haveFirstCall = false;
  int loopTimeTemp = 0;
};
