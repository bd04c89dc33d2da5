/*
 * Compares the vertical acceleration of successive frames and, when both the rise and the
 * cool-down allow it, vibrates if asked to and runs the bound action.
 */
#include "game/scene/shake_manager.h"

#include "core/facade/farm_application.h"
#include "engine/device/device.h"
#include "engine/input/input.h"

void ShakeManager::OnCreate() {
  HOTFIX(OnCreate);
  if (!Engine::Input::get_gyroEnabled()) Engine::Input::set_gyroEnabled(true);
}

void ShakeManager::OnFrame() {
  HOTFIX(OnFrame);
  Shake();
}

void ShakeManager::BindShakeAction(const Action& shakeListener, bool vibrate, float coolDownTime,
                                   float shakeSensitive) {
  HOTFIX(BindShakeAction, shakeListener, vibrate, coolDownTime, shakeSensitive);
  shakeAction = shakeListener;
  this->vibrate = vibrate;
  this->coolDownTime = coolDownTime;
  set_Distance(shakeSensitive);
}

float ShakeManager::get_Distance() {
  HOTFIX(get_Distance);
  return distance;
}

void ShakeManager::set_Distance(float value) {
  HOTFIX(set_Distance, value);
  distance = value;
}

void ShakeManager::Shake() {
  HOTFIX(Shake);
  const float y = Engine::Input::get_acceleration().y;
  currentShakeDistance = y - old_y;
  // Stored before any return, so the next frame is compared with this one even when nothing fires.
  old_y = y;
  new_y = y;
  // With a threshold of 1, a step from -0.5 to 0.75 counts (1.25) and the way back does not
  // (-1.25).
  if (!(currentShakeDistance > get_Distance())) return;
  const std::uint32_t now = FarmApplication::One()->GetServerTime();
  // Unsigned on purpose: a server clock that steps back reads as a long wait, not a negative one.
  const std::uint32_t waited = now - lastShakeTime;
  // The wait has to be strictly longer: for a cool-down of 3, a wait of 3 is refused and 4 passes.
  if (!(coolDownTime < static_cast<float>(waited))) return;
  lastShakeTime = now;
  if (vibrate) Vibrate();
  if (shakeAction) shakeAction();
}

void ShakeManager::Vibrate() {
  HOTFIX(Vibrate);
  Engine::Device::Vibrate();
}
