#pragma once

#include <string>
#include <unordered_map>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "core/timers/lua_invoke_controller.h"
#include "reflect/hotfix.h"

/// Named timers for the Lua game and the shell. Each timer is a `LuaInvokeController` on a scene
/// object named after it, below "/Helper/InvokeGroup", where the manager lives too; a name is
/// registered once until its timer is spent or removed. The manager has an accessor of its own.
/// Main thread only.
class HOTFIXABLE LuaInvokeManager : public RuvuZuve::MonoSingleton<LuaInvokeManager> {
 public:
  static Ref<LuaInvokeManager> One();

  /// Logs a warning for no callback or a `startTime` of -1; leaves a timer that has the name
  /// already untouched.
  void CreateInvoke(const Action& call, float startTime, float loopOnceTime, int loopTime,
                    const std::string& InvokeName);
  void RemoveInvoke(const std::string& InvokeName);
  bool HasInvoke(const std::string& InvokeName);

  /// One call after `sec` seconds; gives the timer's name, which no other timer has.
  std::string SetTimeOut(const Action& callback, float sec);
  /// A call after `startTime` seconds, then every `sec` seconds until it is cleared.
  std::string SetTimeOut(const Action& callback, float sec, float startTime);
  void ClearTimeOut(const std::string& name);
  void ClearInterval(const std::string& name);

  /// Forgets every timer, which holds this manager in turn.
  void OnDestroy() override;

  static inline Ref<LuaInvokeManager> _Instance;
  static inline Ref<Engine::SceneObject> InvokeGroup;
  std::unordered_map<std::string, Ref<LuaInvokeController>> InvokeDic;
};
