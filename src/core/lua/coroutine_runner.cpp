#include "core/lua/coroutine_runner.h"

#include <memory>

#include "core/lua/delegate_bridge.h"
#include "core/lua/translator.h"
#include "engine/scene/routine.h"

namespace {

// Resumes a Lua thread that runs the function; the thread is kept in the registry meanwhile.
class ScriptRoutine final : public Engine::RoutineStepper {
 public:
  explicit ScriptRoutine(Ref<Embla::DelegateBridge> bridge) : bridge_(std::move(bridge)) {
    Embla::LuaEnv& env = bridge_->Env();
    const std::lock_guard lock(env.luaLock());
    lua_State* L = env.State();
    thread_ = lua_newthread(L);
    threadReference_ = luaL_ref(L, LUA_REGISTRYINDEX);
    Embla::PushBridgeFunction(thread_, *bridge_);
  }

  ~ScriptRoutine() override { bridge_->Env().Release(threadReference_); }

  bool Step() override {
    Embla::LuaEnv& env = bridge_->Env();
    const std::lock_guard lock(env.luaLock());
    int results = 0;
    const int status = lua_resume(thread_, env.State(), 0, &results);
    if (status == LUA_OK) return false;
    if (status != LUA_YIELD) Embla::LuaEnv::RaiseError(thread_, 0);
    if (results > 0 && lua_type(thread_, -results) == LUA_TNUMBER) {
      wait_ = Engine::WaitSeconds(lua_tonumber(thread_, -results));
    } else {
      wait_ = Engine::NextFrame();
    }
    lua_pop(thread_, results);
    return true;
  }

  const Engine::Wait& CurrentWait() const override { return wait_; }

 private:
  Ref<Embla::DelegateBridge> bridge_;
  lua_State* thread_ = nullptr;
  int threadReference_ = LUA_NOREF;
  Engine::Wait wait_;
};

}  // namespace

Ref<Engine::RunningRoutine> CoroutineRunner::StartCoroutine(const Action& routine) {
  HOTFIX(StartCoroutine, routine);
  const auto* call = routine.MadeFrom<Embla::ScriptCall<void>>();
  if (!call) throw ArgumentError("StartCoroutine takes a Lua function");
  return StartRoutine(Engine::Routine(std::make_unique<ScriptRoutine>(call->bridge)));
}
