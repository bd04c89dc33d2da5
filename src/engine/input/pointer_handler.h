#pragma once

#include "engine/input/pointer_event_data.h"
#include "engine/scene/component.h"

/// The base of components that take pointer events from the event system. A subclass names the
/// events it takes in `HandledEvents`; an event goes to the nearest object, from the one under the
/// pointer up through its parents, that has a component taking it, and to every such component
/// there. Main thread.
namespace Engine {

enum PointerEvents : unsigned {
  kPointerDown = 1,
  kPointerUp = 2,
  kPointerEnter = 4,
  kPointerExit = 8,
  kPointerClick = 16,
  kInitializeDrag = 32,
  kBeginDrag = 64,
  kDrag = 128,
  kEndDrag = 256,
};

class PointerHandler : public Component {
 public:
  HOST_ONLY virtual unsigned HandledEvents() const { return 0; }

  virtual void OnPointerDown(const Ref<PointerEventData>&) {}
  virtual void OnPointerUp(const Ref<PointerEventData>&) {}
  virtual void OnPointerEnter(const Ref<PointerEventData>&) {}
  virtual void OnPointerExit(const Ref<PointerEventData>&) {}
  virtual void OnPointerClick(const Ref<PointerEventData>&) {}
  virtual void OnInitializePotentialDrag(const Ref<PointerEventData>&) {}
  virtual void OnBeginDrag(const Ref<PointerEventData>&) {}
  virtual void OnDrag(const Ref<PointerEventData>&) {}
  virtual void OnEndDrag(const Ref<PointerEventData>&) {}
};

}  // namespace Engine
