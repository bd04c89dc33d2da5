#pragma once

#include <string>

#include "base/callback.h"
#include "core/services/mono_singleton.h"

/// Tells one callback, every frame, the name of the UI element under the mouse. Main thread.
class MouseHoverManager : public RuvuZuve::MonoSingleton<MouseHoverManager> {
 public:
  void InitEvent(const Callback<void(std::string)>& callBack);
  void RemoveEvent();
  void OnFrame() override;

  Callback<void(std::string)> HoverEventCallBack;
};
