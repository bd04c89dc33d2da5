#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/bytes.h"
#include "base/callback.h"
#include "core/lua/lua_api.h"
#include "core/lua/lua_exception.h"
#include "core/lua/lua_table.h"
#include "core/lua/reentrant_lock.h"
#include "reflect/object.h"

/// A Lua environment: the state, its searchers, chunk runs, errors turned into host failures, and
/// the once-a-second reference tick. The host makes the game's once and keeps it for the whole
/// run. Nothing closes an environment: every function and table of it that the host holds holds
/// the environment too, so its state is closed only with the last hold on it. Every entry into the
/// state holds `luaLock`, a re-entrant lock; calls from Lua into the host and back re-enter it on
/// the same thread.
namespace Embla {

class Translator;

class LuaEnv : public Object {
 public:
  /// Gives the bytes of a script, or nothing; it may rewrite the path, which names the chunk.
  using CustomLoader = Callback<std::optional<Bytes>(std::string& path)>;

  /// Throws `InvalidProgramError` when the native library is not of interface version 105. Only
  /// the host makes environments.
  HOST_ONLY LuaEnv();
  ~LuaEnv() override;

  /// Runs a chunk and gives its results. Throws `LuaException`, or the host failure that a call
  /// inside the chunk raised.
  std::vector<LuaValue> DoString(const std::string& chunk, const std::string& chunkName = "chunk",
                                 Ref<LuaTable> env = nullptr);

  /// The global table.
  Ref<LuaTable> Global() const;

  HOST_ONLY void AddLoader(CustomLoader loader);

  /// The reference tick: releases queued references, then checks up to `max_check_per_tick` of
  /// the host objects held by Lua and lets go of the destroyed ones.
  void Tick();
  void GC() { Tick(); }

  /// The re-entrant lock of every entry into the state.
  HOST_ONLY ReentrantLock& luaLock() { return lock_; }
  HOST_ONLY ReentrantLock& luaEnvLock() { return lock_; }

  HOST_ONLY lua_State* State() const { return state_; }
  HOST_ONLY Translator& Types() const { return *translator_; }

  /// Queues the release of a registry reference; the next tick carries it out. Any thread.
  HOST_ONLY void QueueRelease(int reference);

  /// Releases a registry reference now when the lock can be had, or else queues it.
  HOST_ONLY void Release(int reference);

  /// Where the built-in text resources and the streaming-assets files come from. The asset layer
  /// sets them; until then those searchers find nothing.
  HOST_ONLY static void SetResourceReader(
      std::function<std::optional<std::string>(const std::string&)> reader);
  HOST_ONLY static void SetStreamingAssetsFolder(std::string folder);

  /// Where "print" writes; the engine log once the shell has one.
  HOST_ONLY static void SetPrintSink(std::function<void(const std::string&)> sink);

  HOST_ONLY int ErrorFunctionReference() const { return errorFuncRef_; }

  /// Used by every entry: takes the error value at the top, sets the stack back to `height` and
  /// throws it as a host failure.
  HOST_ONLY [[noreturn]] static void RaiseError(lua_State* L, int height);

  int max_check_per_tick = 20;

 private:
  friend class Loaders;

  ReentrantLock lock_;
  lua_State* state_ = nullptr;
  Translator* translator_ = nullptr;
  int errorFuncRef_ = -1;
  std::vector<CustomLoader> customLoaders_;
  std::mutex queueLock_;
  std::vector<int> refQueue_;
};

/// One entry into Lua: takes the lock, pushes the error handler and a function, and sets the
/// stack back and lets go of the lock when it ends, however it ends.
class HOST_ONLY LuaCall {
 public:
  LuaCall(LuaEnv& env, int functionReference);
  LuaCall(const LuaCall&) = delete;
  LuaCall& operator=(const LuaCall&) = delete;
  ~LuaCall();

  lua_State* State() const { return L_; }

  /// Calls with the `arguments` values pushed since construction; leaves `results` values above
  /// the handler.
  void Run(int arguments, int results) {
    if (lua_pcall(L_, arguments, results, handler_) != 0) Fail();
  }

  /// The stack index of the first result.
  int FirstResult() const { return handler_ + 1; }

 private:
  [[noreturn]] void Fail();

  std::unique_lock<ReentrantLock> lock_;
  lua_State* L_;
  int height_;
  int handler_;
};

/// The environment made last, while it lives; null when there is none.
LuaEnv* CurrentEnv();

}  // namespace Embla
