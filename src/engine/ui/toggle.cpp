/*
 * Both ways of changing the state go through SetIsOnWithoutNotify, so the graphic already follows
 * the flag when listeners run.
 */
#include "engine/ui/toggle.h"

namespace Engine {

void Toggle::OnCreate() { SetIsOnWithoutNotify(isOn_); }

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  if (graphic) graphic->SetEnabled(on);
}

void Toggle::set_isOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged->Invoke(on);
}

void Toggle::OnPointerClick(const Ref<PointerEventData>&) {
  if (interactable) set_isOn(!isOn_);
}

}  // namespace Engine
