#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/callback.h"
#include "core/lua/lua_env.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// The shell's host of the Lua game: it makes the one environment of the run, runs chunks, reads
/// globals, drives the reference tick once a second of game time and reads three globals of the
/// game for the debug overlay. The host lives under "Helper", across scene loads, and every main
/// scene's start comes back to the environment that the first one made, so that the hotfixes,
/// timers, listeners and callbacks the game made before keep working. Main thread only.
class HOTFIXABLE EmblaManager : public RuvuZuve::MonoSingleton<EmblaManager> {
 public:
  using Collectgarbage = Callback<float(const std::string&)>;
  using GlobalData_GetAllModule = Callback<std::string()>;
  using EventManager_GetAllListeners = Callback<std::string()>;

  /// Makes the environment and adds the script loader to it, the first time; later calls keep
  /// that environment.
  void Init();
  /// The script loader: finds a required script in the loaded "lua" bundle by the last segment
  /// of its name ("core/core" and "core" both give "lua#core.lua.txt") and names its chunk
  /// "lua#" + that segment. Nothing, after a warning, when the bundle has no such script.
  std::optional<Bytes> MyLoader(std::string& filepath);
  std::vector<Embla::LuaValue> DoString(const std::string& luacode);
  Ref<Embla::LuaTable> Global();
  float Collectgarbage_Count();
  std::string GetAllModule();
  std::string GetAllListeners();

  void OnFrame() override;
  void OnDestroy() override;

  static inline std::string LuaEditorPath;

  Ref<Embla::LuaEnv> env;
  Collectgarbage collectgarbage;
  GlobalData_GetAllModule globalData_GetAllModule;
  EventManager_GetAllListeners eventManager_GetAllListeners;
  float lastGCTime = 0;
  float gcInterval = 1.0f;
};
