#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/ui/ui_events.h"

/// A clickable UI element: a click (press and release over it) raises `onClick` while it is
/// interactable. What it looks like is up to the graphics on its object. Main thread.
namespace Engine {

class Button : public PointerHandler {
 public:
  bool interactable = true;
  Ref<UiEvent> onClick = New<UiEvent>();

  HOST_ONLY unsigned HandledEvents() const override { return kPointerClick; }
  void OnPointerClick(const Ref<PointerEventData>& eventData) override;
};

}  // namespace Engine
