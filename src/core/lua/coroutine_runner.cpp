/*
 * Runs Lua functions as engine routines. A ScriptRoutine gives its function a Lua thread of its
 * own; a Step resumes that thread up to its next yield, and the first yielded value becomes either
 * a wait or a nested routine that later steps advance first. Routines come in through
 * StartCoroutine, or through Check, which takes a function or a boxed routine and also serves
 * routines that a script yields. Work on the thread is done under the environment's lock.
 */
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
    // Popping the thread into the registry keeps it from being collected; the function pushed next
    // waits on the thread's own stack for the first resume.
    threadReference_ = luaL_ref(L, LUA_REGISTRYINDEX);
    Embla::PushBridgeFunction(thread_, *bridge_);
  }

  ~ScriptRoutine() override { bridge_->Env().Release(threadReference_); }

  bool Step() override {
    if (inner_) {
      // When the nested routine ends here, control falls through, so the outer function goes on in
      // the same step and not a frame later.
      if (inner_.Step()) return true;
      inner_ = Engine::Routine();
    }
    Embla::LuaEnv& env = bridge_->Env();
    const std::lock_guard lock(env.luaLock());
    int results = 0;
    const int status = lua_resume(thread_, env.State(), 0, &results);
    if (status == LUA_OK) return false;
    if (status != LUA_YIELD) Embla::LuaEnv::RaiseError(thread_, 0);
    wait_ = Engine::NextFrame();
    // The first yielded value decides: after a yield of two values, index -2 is the first, and the
    // other is ignored.
    if (results > 0) Follow(-results);
    lua_pop(thread_, results);
    // A nested routine's first step runs at once; when it ends there, so does this wait.
    if (inner_) {
      if (inner_.Step()) return true;
      inner_ = Engine::Routine();
    }
    return true;
  }

  const Engine::Wait& CurrentWait() const override { return inner_ ? inner_.CurrentWait() : wait_; }

 private:
  // What the yielded value at `index` of the thread asks to wait for.
  void Follow(int index) {
    if (lua_type(thread_, index) == LUA_TNUMBER) {
      wait_ = Engine::WaitSeconds(lua_tonumber(thread_, index));
      return;
    }
    const Embla::Handle* handle = Embla::Translator::Of(thread_).ToHandle(thread_, index);
    if (!handle || !handle->object) return;
    if (const auto* seconds = dynamic_cast<const Engine::SecondsWait*>(handle->object)) {
      wait_ = Engine::WaitSeconds(seconds->seconds);
    } else if (dynamic_cast<Embla::Box<Engine::Routine>*>(handle->object)) {
      inner_ = Embla::Convert<Engine::Routine>::Check(thread_, index);
    }
  }

  Ref<Embla::DelegateBridge> bridge_;
  lua_State* thread_ = nullptr;
  int threadReference_ = LUA_NOREF;
  Engine::Wait wait_;
  Engine::Routine inner_;
};

}  // namespace

Engine::Routine Embla::Convert<Engine::Routine>::Check(lua_State* L, int index) {
  const int type = lua_type(L, index);
  // LUA_TNONE is -1 and LUA_TNIL is 0, so a missing argument gives an empty routine just as nil
  // does.
  if (type <= LUA_TNIL) return Engine::Routine();
  if (type == LUA_TFUNCTION)
    return Engine::Routine(std::make_unique<ScriptRoutine>(BridgeOf(L, index)));
  auto* box = ObjectConvert<Box<Engine::Routine>>::Check(L, index, false);
  if (!box->value) throw BadArgument(index, "a routine that was started already");
  // Moving empties the box, so passing the same routine again ends in the error above.
  return std::move(box->value);
}

Ref<Engine::RunningRoutine> CoroutineRunner::StartCoroutine(const Action& routine) {
  HOTFIX(StartCoroutine, routine);
  const auto* call = routine.MadeFrom<Embla::ScriptCall<void>>();
  if (!call) throw ArgumentError("StartCoroutine takes a Lua function");
  return StartRoutine(Engine::Routine(std::make_unique<ScriptRoutine>(call->bridge)));
}
