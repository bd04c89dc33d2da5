#pragma once

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/lua/convert.h"
#include "core/lua/lua_env.h"
#include "reflect/hotfix.h"

namespace Embla {

/// The host's hold on one Lua function. The same function always gives the same bridge while the
/// bridge lives, so callbacks and hotfixes made from one function compare equal. The function's
/// registry reference is released with the bridge.
class DelegateBridge : public Object {
 public:
  HOST_ONLY DelegateBridge(LuaEnv& env, int reference) : env_(RefTo(&env)), reference_(reference) {}
  ~DelegateBridge() override;

  HOST_ONLY LuaEnv& Env() const { return *env_.Get(); }
  HOST_ONLY int Reference() const { return reference_; }

  /// The call with a number of arguments chosen at run time, for generic operations. Between
  /// `InvokeSessionStart` and the end of the session the environment lock stays taken.
  HOST_ONLY void InvokeSessionStart();
  template <class T>
  HOST_ONLY void InParam(const T& value) {
    Push(env_->State(), value);
  }
  HOST_ONLY void Invoke(int nRet);
  template <class T>
  HOST_ONLY T InvokeSessionEndWithResult();
  HOST_ONLY void InvokeSessionEnd();

 private:
  Ref<LuaEnv> env_;
  int reference_;
  int errorFuncIndex_ = -1;
  std::vector<int> handlerStack_;
};

/// Calls a bridge's function with host arguments and converts its results: the result first,
/// then one value for each `T&` argument, written back.
template <class R, class... A>
R CallScript(DelegateBridge& bridge, A&&... arguments) {
  LuaCall call(bridge.Env(), bridge.Reference());
  lua_State* L = call.State();
  // Out parameters are lvalues and stay; what is moved in (a routine) goes to the script.
  (Push(L, std::forward<A>(arguments)), ...);
  constexpr int outs =
      ((std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>> &&
        !std::is_base_of_v<Object, std::remove_cvref_t<A>>)+... +
       0);
  constexpr int results = (std::is_void_v<R> ? 0 : 1) + outs;
  call.Run(static_cast<int>(sizeof...(A)), results);
  [[maybe_unused]] int next = call.FirstResult() + (std::is_void_v<R> ? 0 : 1);
  [[maybe_unused]] const auto writeBack = [&](auto&& argument) {
    using P = decltype(argument);
    if constexpr (std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>> &&
                  !std::is_base_of_v<Object, std::remove_cvref_t<P>>) {
      if (!lua_isnil(L, next)) argument = Convert<std::remove_cvref_t<P>>::Check(L, next);
      ++next;
    }
  };
  try {
    (writeBack(std::forward<A>(arguments)), ...);
    if constexpr (!std::is_void_v<R>)
      return Convert<std::remove_cvref_t<R>>::Check(L, call.FirstResult());
  } catch (const BadArgument& failure) {
    throw LuaException(std::string("a script function gave a wrong result: ") + failure.what());
  }
}

/// What a `Callback` made from a Lua function holds.
template <class R, class... A>
struct ScriptCall {
  Ref<DelegateBridge> bridge;
  R operator()(A... arguments) const {
    // Never empty: made only from a live bridge, which nothing destroys.
    return CallScript<R>(*bridge.Get(), std::forward<A>(arguments)...);
  }
  bool operator==(const ScriptCall& other) const { return bridge == other.bridge; }
};

template <class R, class... A>
void Convert<Callback<R(A...)>>::Push(lua_State* L, const Function& value) {
  if (!value) {
    lua_pushnil(L);
  } else if (const auto* call = value.template MadeFrom<ScriptCall<R, A...>>()) {
    PushBridgeFunction(L, *call->bridge);
  } else {
    Translator::Of(L).PushObject(L, New<Box<Function>>(value).Get());
  }
}

template <class R, class... A>
Callback<R(A...)> Convert<Callback<R(A...)>>::Check(lua_State* L, int index) {
  const int type = lua_type(L, index);
  if (type <= LUA_TNIL) return Function();
  if (type == LUA_TFUNCTION) return Function(ScriptCall<R, A...>{BridgeOf(L, index)});
  if (const Handle* handle = Translator::Of(L).ToHandle(L, index)) {
    if (auto* box = dynamic_cast<Box<Function>*>(handle->object)) return box->value;
  }
  ThrowExpected(L, index, "function");
}

/// A script's function installed in a hotfix slot.
class HOST_ONLY LuaHotfix final : public Reflect::Hotfix {
 public:
  LuaHotfix(Invoke invoke, Ref<DelegateBridge> bridge)
      : Hotfix(invoke), bridge(std::move(bridge)) {}
  Ref<DelegateBridge> bridge;
};

template <class T>
T DelegateBridge::InvokeSessionEndWithResult() {
  lua_State* L = env_->State();
  if (lua_gettop(L) < errorFuncIndex_ + 2) {
    InvokeSessionEnd();
    throw LuaException("no result!");
  }
  std::optional<T> result;
  try {
    result.emplace(Convert<T>::Check(L, errorFuncIndex_ + 2));
  } catch (...) {
    InvokeSessionEnd();
    throw;
  }
  InvokeSessionEnd();
  return std::move(*result);
}

}  // namespace Embla
