#pragma once

#include <string>

#include "engine/device/memory_recorder.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "reflect/hotfix.h"

/// The overlay of debug builds: a frame-rate readout that a tap widens to memory figures and the
/// lists of loaded bundles, Lua modules, event listeners and tooltip groups, and a tool panel with
/// three switches (test server, readout hidden, log viewer) kept in the settings store, where a
/// key never set counts as on. It sits on the panel made from the built-in template
/// "Debug/DebugCanvas" and finds its parts by name below it; a missing part fails the creation
/// step there. Main thread only.
class HOTFIXABLE DebugDisplay : public Engine::Component {
 public:
  DebugDisplay() = default;

  void OnCreate() override;
  void OnFrame() override;

  /// The stored switch: "" (never set) and "1" are on, anything else off.
  bool GetShowTool(const std::string& key);
  void SetShowTool(const std::string& key, bool enable);

  void ShowGMView(bool enable);
  void ShowLogViewer(bool enable);
  void ShowMsgMask(bool enable);
  /// Sets the three check marks from the stored switches.
  void RefreshGMView();
  void GMBtnOnClickCallBack();
  void OnFPSBtnClickCallBack();

  std::string UpdateFPS();
  std::string UpdateUsed();

  Ref<Engine::Text> MsgT;
  Ref<Engine::SceneObject> Reporter;
  bool showUsed = false;
  std::string msg;
  Ref<Engine::MemoryRecorder> totalUsedMemoryRecorder;
  Ref<Engine::MemoryRecorder> totalReservedMemoryRecorder;
  Ref<Engine::MemoryRecorder> gcReservedMemoryRecorder;
};
