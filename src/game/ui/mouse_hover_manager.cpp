/*
 * Casts a ray at the mouse position each frame while a callback is set, and reports the first hit.
 */
#include "game/ui/mouse_hover_manager.h"

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

void MouseHoverManager::InitEvent(const Callback<void(std::string)>& callBack) {
  HoverEventCallBack = callBack;
}

void MouseHoverManager::RemoveEvent() { HoverEventCallBack = nullptr; }

void MouseHoverManager::OnFrame() {
  if (!HoverEventCallBack || !Engine::EventSystem::get_current()) return;
  const auto results =
      Engine::EventSystem::RaycastAll(glm::vec2(Engine::Input::get_mousePosition()));
  // With nothing under the mouse the callback is not called, so it gets no notice of leaving an
  // element.
  if (results.empty() || !results.front()->gameObject) return;
  HoverEventCallBack(results.front()->gameObject->Name());
}
