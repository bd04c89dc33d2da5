#pragma once

#include <glm/vec2.hpp>

#include "engine/input/pointer_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "reflect/hotfix.h"

/// Lets the player drag a UI element about its parent; the element's button is off while it is
/// dragged, so a drag does not end in a click. There is no clamping. Main thread.
class HOTFIXABLE UIDragController : public Engine::PointerHandler {
 public:
  UIDragController() = default;

  void OnFirstFrame() override;
  unsigned HandledEvents() const override {
    HOTFIX(HandledEvents);
    return Engine::kPointerDown | Engine::kBeginDrag | Engine::kDrag | Engine::kEndDrag;
  }
  void OnPointerDown(const Ref<Engine::PointerEventData>& eventData) override;
  void OnBeginDrag(const Ref<Engine::PointerEventData>& eventData) override;
  void OnDrag(const Ref<Engine::PointerEventData>& eventData) override;
  void OnEndDrag(const Ref<Engine::PointerEventData>& eventData) override;

  Ref<Engine::UiRect> canvas;
  Ref<Engine::UiRect> imgRect;
  /// The grab point's distance from the element's anchored position.
  glm::vec2 offest{0.0f};
  Ref<Engine::Button> btn;
};
