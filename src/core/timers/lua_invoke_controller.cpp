/*
 * Adds up game time each frame, makes a timer's calls when they fall due, and disposes of the
 * timer after the last one. A `startTime` of -1 or an empty callback keeps it idle. A callback may
 * destroy its own timer, so no member is touched after a call until the timer is known to exist.
 */
#include "core/timers/lua_invoke_controller.h"

#include "core/timers/lua_invoke_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/time.h"

namespace {

// Forgets the timer's name and destroys its object.
void Spend(LuaInvokeController& timer) {
  timer.callBack = nullptr;
  if (timer._LuaInvokeManager) timer._LuaInvokeManager->RemoveInvoke(timer._invokeName);
  if (const Ref<Engine::SceneObject> owner = timer.Owner()) owner->Destroy();
}

}  // namespace

void LuaInvokeController::OnFrame() {
  HOTFIX(OnFrame);
  if (startTime == -1 || !callBack) return;
  timeTemp += Engine::Time::DeltaTime();
  const Ref<LuaInvokeController> self = RefTo(this);
  if (!haveFirstCall) {
    if (timeTemp < startTime) return;
    callBack();
    // Removed, and perhaps its name taken again, by its own callback.
    if (!self) return;
    timeTemp = 0;
    loopTimeTemp += 1;
    haveFirstCall = true;
    if (loopOnceTime == -1 || loopTime == 0) Spend(*this);
    return;
  }
  if (timeTemp < loopOnceTime) return;
  callBack();
  if (!self) return;
  timeTemp = 0;
  if (loopTime == -1) return;
  // The first call was counted as 1, so a `loopTime` of 3 ends with the call that brings the count
  // to 3.
  loopTimeTemp += 1;
  if (loopTimeTemp < loopTime) return;
  startTime = 0;
  loopOnceTime = 0;
  loopTime = 0;
  haveFirstCall = false;
  Spend(*this);
}

void LuaInvokeController::OnDestroy() {
  HOTFIX(OnDestroy);
  callBack = nullptr;
  _LuaInvokeManager = nullptr;
}
