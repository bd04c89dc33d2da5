/*
 * Passes a click on to `onClick`, or drops it while `interactable` is false.
 */
#include "engine/ui/button.h"

namespace Engine {

void Button::OnPointerClick(const Ref<PointerEventData>&) {
  if (interactable) onClick->Invoke();
}

}  // namespace Engine
