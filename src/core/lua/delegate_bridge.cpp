/*
 * Runs a call on a bridge in steps: the start takes the lock and pushes handler and function,
 * Invoke calls, and the end drops the results and unlocks. The heights of outer sessions are
 * stacked, so sessions can nest.
 */
#include "core/lua/delegate_bridge.h"

#include "base/native_library.h"
#include "base/scope_exit.h"
#include "embla/embla_entries.h"

namespace Embla {

DelegateBridge::~DelegateBridge() {
  env_->Types().ForgetBridge(reference_);
  env_->Release(reference_);
}

void DelegateBridge::InvokeSessionStart() {
  env_->luaLock().lock();
  lua_State* L = env_->State();
  handlerStack_.push_back(errorFuncIndex_);
  errorFuncIndex_ = lua_gettop(L);
  NATIVE_CALL("embla", pcall_prepare)(L, env_->ErrorFunctionReference(), reference_);
}

void DelegateBridge::Invoke(int nRet) {
  lua_State* L = env_->State();
  // Handler and function take two slots: from height 4 with two arguments the top is 8, and 8 - 4
  // - 2 = 2.
  const int arguments = lua_gettop(L) - errorFuncIndex_ - 2;
  if (lua_pcall(L, arguments, nRet, errorFuncIndex_ + 1) != 0) {
    const int height = errorFuncIndex_;
    errorFuncIndex_ = handlerStack_.back();
    handlerStack_.pop_back();
    // A failed call ends the session here, so InvokeSessionEnd must not follow it.
    const ScopeExit unlock([this] { env_->luaLock().unlock(); });
    LuaEnv::RaiseError(L, height);
  }
}

void DelegateBridge::InvokeSessionEnd() {
  lua_settop(env_->State(), errorFuncIndex_);
  errorFuncIndex_ = handlerStack_.back();
  handlerStack_.pop_back();
  env_->luaLock().unlock();
}

}  // namespace Embla
