#pragma once

#include "core/lua_core/lua_core.h"
#include "core/lua_core/lua_project_hotfix.h"
#include "core/services/module_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "reflect/hotfix.h"

/// The core component of "MainScene", where the client starts for real: its creation switches the
/// in-game log viewer, loads the debug overlay or reads the test-server switch, starts the Lua
/// host, registers itself as "Core", keeps the screen awake, applies the frame rate and then
/// launches the start screen. The Lua game asks it for a fresh start screen
/// (`LoadLoginLoadingView`) and, on the desktop and browser builds, for their panel mask and
/// sign-in view. Lives as long as "MainScene"; main thread.
class HOTFIXABLE Core : public Engine::Component {
 public:
  Core() = default;

  void OnCreate() override;
  /// Does nothing; a hotfix may fill it.
  void OnFirstFrame() override;
  void OnDestroy() override;

  void InitStandAloneReportManager();
  void LoadDebugCanvas();
  void SetScreenSleepTimeout();
  void SetTargetFrameRate();
  /// Desktop build: puts everything on the canvas into one masked "Panel" of the reference size.
  void InitPanelMaskForWindowsStandalone();

  /// Starts both SDKs and places a new start screen on the game canvas once its template arrives.
  void LoadLoginLoadingView();
  /// Browser build: places the embedded-browser sign-in panel on the game canvas.
  void LoginAuthView();

  /// Runs the shipped project hotfix script and its `HotFix`.
  void ProjectHotfix();
  /// Runs the Lua core's script and its `Start`: the Lua game takes over.
  void LuaCoreStart();

  Ref<ModuleManager> moduleManager;
  LuaCore _LuaCore;
  LuaProjectHotfix _LuaProjectHotfix;

  /// The registered core component has started the Lua game and its start screen is gone: the
  /// game's own first screen is up.
  static bool GameShown();

 private:
  Ref<Engine::Transform> GameCanvasForStartScreen(int platform);

  HOST_ONLY Ref<Engine::SceneObject> startScreen_;
  HOST_ONLY bool luaStarted_ = false;
};
