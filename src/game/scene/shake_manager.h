#pragma once

#include <cstdint>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// Turns an upward jolt of the phone into one game action, with an optional vibration, at most
/// once per cool-down of server time. Only a rise of the vertical reading by more than `Distance`
/// between two frames counts. Made on first use; it watches every frame from then on, with or
/// without an action. Main thread.
class HOTFIXABLE ShakeManager : public RuvuZuve::MonoSingleton<ShakeManager> {
 public:
  ShakeManager() = default;

  /// Switches the gyroscope on when it is off.
  void OnCreate() override;
  void OnFrame() override;

  /// Replaces the action, the vibration flag, the cool-down in seconds and the threshold.
  void BindShakeAction(const Action& shakeListener, bool vibrate, float coolDownTime,
                       float shakeSensitive);
  float get_Distance();
  void set_Distance(float value);
  void Shake();
  void Vibrate();

  Action shakeAction;
  float coolDownTime = 0;
  bool vibrate = true;
  std::uint32_t lastShakeTime = 0;
  float old_y = 0;
  float new_y = 0;
  float currentShakeDistance = 0;
  float distance = 1;
};
