#pragma once

#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// Keeps the player's choice of frame rate and applies it. The type is stored under
/// "currentFrameRateType": 1 is 30 frames a second, 2 is 60, 3 is 120. Main thread.
class HOTFIXABLE FrameRateManager : public RuvuZuve::MonoSingleton<FrameRateManager> {
 public:
  FrameRateManager() = default;

  void SetFrameRate();
  int GetCurrentFrameRate();
  int GetCurrentFrameRateType();
  void SetCurrentFrameRateType(int frameRateType);
  /// How many frame-rate types the screen can show.
  int GetFrameRateListLen();
};
