/*
 * Applies the queued input before the event system and the box colliders run, and resets them in
 * the same order.
 */
#include "engine/input/frame_input.h"

#include "engine/input/box_collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"

namespace Engine {

void DeliverFrameInput() {
  Input::Apply();
  EventSystem::Process();
  BoxCollider2D::Step();
}

void ForgetFrameInput() {
  Input::Reset();
  EventSystem::Reset();
  BoxCollider2D::Reset();
}

}  // namespace Engine
