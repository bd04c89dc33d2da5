/*
 * Keeps a table from names to timers and builds each timer as a component on a scene object of its
 * own. `CreateInvoke` is the one way in: both `SetTimeOut` forms draw a name and pass through it.
 * Timers leave through `RemoveInvoke`, which a spent timer calls itself, as do the two clearing
 * methods.
 */
#include "core/timers/lua_invoke_manager.h"

#include "core/services/farm_debugger.h"
#include "engine/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace {

void PlaceInGroup(Engine::SceneObject& object) {
  object.SetParent(LuaInvokeManager::InvokeGroup.Get());
  object.GetTransform()->ResetLocal();
}

}  // namespace

Ref<LuaInvokeManager> LuaInvokeManager::One() {
  HOTFIX_STATIC(LuaInvokeManager, One);
  // A manager that was destroyed reads as null here, so the next call builds a new one.
  if (_Instance) return _Instance;
  const Ref<Engine::SceneObject> object = Engine::SceneObject::Create("LuaInvokeManager");
  _Instance = object->AddComponent<LuaInvokeManager>();
  Ref<Engine::SceneObject> helper = Engine::SceneObject::Find("/Helper");
  if (!helper) {
    helper = Engine::SceneObject::Create("Helper");
    helper->KeepAcrossLoads();
  }
  InvokeGroup = Engine::SceneObject::Find("/Helper/InvokeGroup");
  if (!InvokeGroup) InvokeGroup = Engine::SceneObject::Create("InvokeGroup", helper.Get());
  PlaceInGroup(*object);
  return _Instance;
}

void LuaInvokeManager::CreateInvoke(const Action& call, float startTime, float loopOnceTime,
                                    int loopTime, const std::string& InvokeName) {
  HOTFIX(CreateInvoke, call, startTime, loopOnceTime, loopTime, InvokeName);
  if (!call || startTime == -1) {
    FarmDebugger::LogWarning("CreateInvoke 传参有误！！！");
    return;
  }
  if (InvokeName.empty() || HasInvoke(InvokeName)) return;
  const Ref<Engine::SceneObject> object = Engine::SceneObject::Create(InvokeName);
  const Ref<LuaInvokeController> timer = object->AddComponent<LuaInvokeController>();
  timer->callBack = call;
  timer->startTime = startTime;
  timer->loopOnceTime = loopOnceTime;
  timer->loopTime = loopTime;
  timer->_LuaInvokeManager = RefTo(this);
  timer->_invokeName = InvokeName;
  InvokeDic[InvokeName] = timer;
  if (!InvokeGroup) One();
  PlaceInGroup(*object);
}

void LuaInvokeManager::RemoveInvoke(const std::string& InvokeName) {
  HOTFIX(RemoveInvoke, InvokeName);
  if (InvokeName.empty()) {
    FarmDebugger::LogWarning("InvokeName null！！！");
    return;
  }
  const auto found = InvokeDic.find(InvokeName);
  if (found == InvokeDic.end()) return;
  // The entry leaves the table before the object is destroyed, so the name is already free if
  // destroying leads back here. The local `Ref` still reaches the timer after the erase.
  const Ref<LuaInvokeController> timer = std::move(found->second);
  InvokeDic.erase(found);
  if (timer && timer->Owner()) timer->Owner()->Destroy();
}

bool LuaInvokeManager::HasInvoke(const std::string& InvokeName) {
  HOTFIX(HasInvoke, InvokeName);
  // A timer whose object somebody else destroyed no longer holds its name.
  const auto found = InvokeDic.find(InvokeName);
  return found != InvokeDic.end() && found->second;
}

std::string LuaInvokeManager::SetTimeOut(const Action& callback, float sec) {
  HOTFIX(SetTimeOut, callback, sec);
  std::string name;
  // Draws again while the name is taken: `CreateInvoke` ignores a taken name without a word, and
  // the caller would then hold the name of another timer and could clear it.
  do {
    name = "timeout_" + std::to_string(Engine::Random::Int(0, 100000000));
  } while (HasInvoke(name));
  // The lambda is never empty, so a null `callback` still gets a timer, which runs out and does
  // nothing. Period 0 and count 0 make it a single call.
  CreateInvoke(
      [callback] {
        if (callback) callback();
      },
      sec, 0, 0, name);
  return name;
}

std::string LuaInvokeManager::SetTimeOut(const Action& callback, float sec, float startTime) {
  HOTFIX(SetTimeOut, callback, sec, startTime);
  std::string name;
  do {
    name = "interval_" + std::to_string(Engine::Random::Int(0, 100000000));
  } while (HasInvoke(name));
  // The delay and the period swap places here: `sec` 2 and `startTime` 5 give calls at about 5, 7
  // and 9 seconds. The count of -1 repeats until the timer is removed.
  CreateInvoke(
      [callback] {
        if (callback) callback();
      },
      startTime, sec, -1, name);
  return name;
}

void LuaInvokeManager::ClearTimeOut(const std::string& name) {
  HOTFIX(ClearTimeOut, name);
  // An empty name is passed over quietly here, while `RemoveInvoke` would log a warning for it.
  if (!name.empty()) RemoveInvoke(name);
}

void LuaInvokeManager::ClearInterval(const std::string& name) {
  HOTFIX(ClearInterval, name);
  ClearTimeOut(name);
}

void LuaInvokeManager::OnDestroy() {
  HOTFIX(OnDestroy);
  InvokeDic.clear();
}
