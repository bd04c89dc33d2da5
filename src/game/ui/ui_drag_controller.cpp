#include "game/ui/ui_drag_controller.h"

#include "engine/input/pointer_event_data.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect_utility.h"

namespace {

// The pointer as a point of the parent's rectangle, through the event's camera; false when it
// does not convert or the element is not ready.
bool PointerInParent(const UIDragController& drag, const Ref<Engine::PointerEventData>& eventData,
                     glm::vec2& point) {
  return eventData && drag.canvas && drag.imgRect &&
         Engine::UiRectUtility::ScreenPointToLocalPointInRectangle(
             drag.canvas, eventData->position, eventData->pressEventCamera, point);
}

}  // namespace

void UIDragController::OnFirstFrame() {
  HOTFIX(OnFirstFrame);
  imgRect = Owner()->GetComponent<Engine::UiRect>();
  const Ref<Engine::SceneObject> parent = Owner()->Parent();
  canvas = parent ? parent->GetComponent<Engine::UiRect>() : nullptr;
  btn = Owner()->GetComponent<Engine::Button>();
}

void UIDragController::OnPointerDown(const Ref<Engine::PointerEventData>& eventData) {
  HOTFIX(OnPointerDown, eventData);
  glm::vec2 point{0.0f};
  if (PointerInParent(*this, eventData, point)) offest = imgRect->get_anchoredPosition() - point;
}

void UIDragController::OnBeginDrag(const Ref<Engine::PointerEventData>& eventData) {
  HOTFIX(OnBeginDrag, eventData);
  if (btn) btn->interactable = false;
}

void UIDragController::OnDrag(const Ref<Engine::PointerEventData>& eventData) {
  HOTFIX(OnDrag, eventData);
  glm::vec2 point{0.0f};
  if (PointerInParent(*this, eventData, point)) imgRect->set_anchoredPosition(offest + point);
}

void UIDragController::OnEndDrag(const Ref<Engine::PointerEventData>& eventData) {
  HOTFIX(OnEndDrag, eventData);
  offest = {0, 0};
  if (btn) btn->interactable = true;
}
