#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"

/// A switch: a click turns it over, `graphic` (the check mark) shows while it is on, and each
/// change raises `onValueChanged` with the new state. Main thread.
namespace Engine {

class Toggle : public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> graphic;
  Ref<ToggleEvent> onValueChanged = New<ToggleEvent>();

  bool get_isOn() const { return isOn_; }
  /// Raises `onValueChanged` when the state changes.
  void set_isOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  HOST_ONLY unsigned HandledEvents() const override { return kPointerClick; }
  void OnPointerClick(const Ref<PointerEventData>& eventData) override;
  void OnCreate() override;

 private:
  bool isOn_ = false;
};

}  // namespace Engine
