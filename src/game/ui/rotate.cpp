/*
 * Accumulates its own angle, read once at the start, so rotations set elsewhere later are
 * overwritten each frame.
 */
#include "game/ui/rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.h"
#include "engine/time.h"

void Rotate::OnFirstFrame() {
  angle = glm::degrees(glm::eulerAngles(GetTransform()->LocalRotation()));
}

void Rotate::OnFrame() {
  angle.y += 100 * Engine::Time::DeltaTime();
  GetTransform()->SetLocalRotation(glm::quat(glm::radians(angle)));
}
