/*
 * Follows each finger from touch to lift and turns its phases into handler calls on the UI objects
 * under it. Process finds the topmost hit, updates the hover first, then passes the touch to
 * Press, Drag or Release, which choose targets by walking up the parents and send events through
 * Deliver. What must last between frames, such as the pressed object, the drag target and click
 * eligibility, lives in the finger's PointerEventData, kept from Began until the touch ends. A
 * standard exception from a handler is logged in Deliver and does not stop the remaining events.
 */
#include "engine/input/event_system.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/ui_rect_utility.h"
#include "engine/ui/ui_scene.h"

namespace Engine {
namespace {

struct State {
  std::vector<Ref<EventSystem>> systems;
  std::vector<Ref<PointerEventData>> pointers;
  std::vector<Ref<RaycastResult>> hits;
  std::vector<Ref<SceneObject>> chain;
};

State& TheState() {
  static State& state = *new State;
  return state;
}

bool Takes(const Component& component, unsigned kind, PointerHandler*& handler) {
  handler = dynamic_cast<PointerHandler*>(const_cast<Component*>(&component));
  // A shared bit is enough, so a mask such as kBeginDrag | kDrag finds handlers of either.
  return handler && handler->IsActiveAndEnabled() && (handler->HandledEvents() & kind) != 0;
}

bool HasHandler(const SceneObject& object, unsigned kind) {
  PointerHandler* handler = nullptr;
  for (const Ref<Component>& component : object.Components()) {
    if (component && Takes(*component.Get(), kind, handler)) return true;
  }
  return false;
}

// The nearest object from `start` up that takes events of that kind.
Ref<SceneObject> Target(Ref<SceneObject> start, unsigned kind) {
  for (Ref<SceneObject> at = std::move(start); at; at = at->Parent()) {
    if (HasHandler(*at, kind)) return at;
  }
  return nullptr;
}

void Deliver(const Ref<SceneObject>& object, unsigned kind, const Ref<PointerEventData>& data) {
  if (!object) return;
  for (const Ref<Component>& component : object->Components()) {
    PointerHandler* handler = nullptr;
    if (!component || !Takes(*component.Get(), kind, handler)) continue;
    const Ref<Component> keep = component;
    try {
      // Matches one event kind exactly; a combined mask would pass Takes but call nothing.
      switch (kind) {
        case kPointerDown:
          handler->OnPointerDown(data);
          break;
        case kPointerUp:
          handler->OnPointerUp(data);
          break;
        case kPointerEnter:
          handler->OnPointerEnter(data);
          break;
        case kPointerExit:
          handler->OnPointerExit(data);
          break;
        case kPointerClick:
          handler->OnPointerClick(data);
          break;
        case kInitializeDrag:
          handler->OnInitializePotentialDrag(data);
          break;
        case kBeginDrag:
          handler->OnBeginDrag(data);
          break;
        case kDrag:
          handler->OnDrag(data);
          break;
        case kEndDrag:
          handler->OnEndDrag(data);
          break;
      }
    } catch (const std::exception& failure) {
      Log::Failure(component->TypeName() + " pointer event", failure);
    }
    // The handler just called may have destroyed the object.
    if (!object) return;
  }
}

bool IsAtOrBelow(const Ref<SceneObject>& object, const SceneObject* above) {
  for (Ref<SceneObject> at = object; at; at = at->Parent()) {
    if (at.Get() == above) return true;
  }
  return false;
}

// Leaves the objects that the pointer is no longer over and enters the new ones.
void Hover(const Ref<PointerEventData>& data, const Ref<SceneObject>& now) {
  const Ref<SceneObject> before = data->pointerEnter;
  if (before.Get() == now.Get()) return;
  // Updated before any event goes out, so handlers already see the new object.
  data->pointerEnter = now;
  data->enterEventCamera = now ? UiRectUtility::CameraOf(now) : nullptr;
  // Ancestors shared by both places get neither event: from button A to button B in one panel, A
  // is left and B entered while the panel hears nothing.
  for (Ref<SceneObject> at = before; at && !IsAtOrBelow(now, at.Get()); at = at->Parent()) {
    Deliver(at, kPointerExit, data);
  }
  std::vector<Ref<SceneObject>>& chain = TheState().chain;
  chain.clear();
  for (Ref<SceneObject> at = now; at && !IsAtOrBelow(before, at.Get()); at = at->Parent()) {
    chain.push_back(at);
  }
  // Entries are gathered before any enter handler runs, as one may change the parents; the local
  // list stays intact if the shared one is used again meanwhile.
  const std::vector<Ref<SceneObject>> entering = std::move(chain);
  chain.clear();
  for (const Ref<SceneObject>& object : entering) Deliver(object, kPointerEnter, data);
}

void Press(const Ref<PointerEventData>& data, const Ref<SceneObject>& hit) {
  data->pressPosition = data->position;
  // A press has no movement yet, whatever Process computed from the stored position.
  data->delta = glm::vec2(0.0f);
  data->eligibleForClick = true;
  data->dragging = false;
  data->pressEventCamera = hit ? UiRectUtility::CameraOf(hit) : nullptr;
  Ref<SceneObject> pressed = Target(hit, kPointerDown);
  if (pressed) Deliver(pressed, kPointerDown, data);
  // With no taker of the press, the nearest click taker is remembered instead, so an element that
  // handles only clicks can still be clicked.
  if (!pressed) pressed = Target(hit, kPointerClick);
  data->pointerPress = pressed;
  // Sought separately, so a button can take the press while a list around it takes the drag.
  data->pointerDrag = Target(hit, kBeginDrag | kDrag);
  if (data->pointerDrag) Deliver(data->pointerDrag, kInitializeDrag, data);
}

void Drag(const Ref<PointerEventData>& data, int threshold) {
  if (!data->pointerDrag) return;
  // With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10 pixels
  // away.
  if (!data->dragging &&
      glm::distance(data->position, data->pressPosition) >= static_cast<float>(threshold)) {
    Deliver(data->pointerDrag, kBeginDrag, data);
    data->dragging = true;
    // The drag takes over from another object's press, which gets its release now and no click.
    // One object that takes both keeps its press.
    if (data->pointerPress && data->pointerPress != data->pointerDrag) {
      Deliver(data->pointerPress, kPointerUp, data);
      data->eligibleForClick = false;
      data->pointerPress = nullptr;
    }
  }
  if (data->dragging) Deliver(data->pointerDrag, kDrag, data);
}

void Release(const Ref<PointerEventData>& data, const Ref<SceneObject>& hit) {
  const Ref<SceneObject> pressed = data->pointerPress;
  if (pressed) Deliver(pressed, kPointerUp, data);
  const Ref<SceneObject> clicked = Target(hit, kPointerClick);
  // No click unless the release finds the same object that took the press.
  if (pressed && pressed == clicked && data->eligibleForClick) {
    Deliver(pressed, kPointerClick, data);
  }
  if (data->dragging && data->pointerDrag) Deliver(data->pointerDrag, kEndDrag, data);
  data->pointerPress = nullptr;
  data->pointerDrag = nullptr;
  data->dragging = false;
  data->eligibleForClick = false;
  // A lifted finger is over nothing, so everything still entered gets its exit.
  Hover(data, nullptr);
}

Ref<PointerEventData> PointerOf(int id, bool create) {
  std::vector<Ref<PointerEventData>>& pointers = TheState().pointers;
  for (const Ref<PointerEventData>& pointer : pointers) {
    if (pointer->pointerId == id) return pointer;
  }
  if (!create) return nullptr;
  Ref<PointerEventData> pointer = New<PointerEventData>();
  pointer->pointerId = id;
  pointers.push_back(pointer);
  return pointer;
}

}  // namespace

void EventSystem::OnCreate() {
  std::erase_if(TheState().systems, [](const Ref<EventSystem>& system) { return !system; });
  TheState().systems.push_back(RefTo(this));
}

Ref<EventSystem> EventSystem::get_current() {
  for (const Ref<EventSystem>& system : TheState().systems) {
    if (system && system->IsActiveAndEnabled()) return system;
  }
  return nullptr;
}

std::vector<Ref<RaycastResult>> EventSystem::RaycastAll(glm::vec2 screenPosition) {
  std::vector<Ref<RaycastResult>> results;
  UiScene::Raycast(screenPosition, results);
  return results;
}

Ref<RaycastResult> EventSystem::FindFirstRaycast(const std::vector<Ref<RaycastResult>>& results) {
  for (const Ref<RaycastResult>& result : results) {
    if (result && result->gameObject) return result;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  const Ref<PointerEventData> pointer = PointerOf(pointerId, false);
  // An entry exists only while its finger is down, so other ids give false.
  return pointer && pointer->pointerEnter;
}

void EventSystem::Reset() {
  State& state = TheState();
  state.systems.clear();
  state.pointers.clear();
  state.hits.clear();
}

void EventSystem::Process() {
  State& state = TheState();
  const Ref<EventSystem> current = get_current();
  if (!current) {
    // Presses in progress are dropped; their fingers are ignored until they touch again.
    state.pointers.clear();
    return;
  }
  const int threshold = current->pixelDragThreshold;
  for (int i = 0; i < Input::get_touchCount(); ++i) {
    const Ref<Touch> touch = Input::GetTouch(i);
    const bool began = touch->phase == TouchPhase::Began;
    const Ref<PointerEventData> data = PointerOf(touch->fingerId, began);
    if (!data) continue;
    data->delta = touch->position - data->position;
    data->position = touch->position;
    UiScene::Raycast(touch->position, state.hits);
    const Ref<RaycastResult> first = FindFirstRaycast(state.hits);
    const Ref<SceneObject> hit = first ? first->gameObject : nullptr;
    state.hits.clear();
    Hover(data, hit);
    switch (touch->phase) {
      case TouchPhase::Began:
        Press(data, hit);
        break;
      case TouchPhase::Moved:
        Drag(data, threshold);
        break;
      // Hover has already run above, so an element that moves under a resting finger is still
      // entered.
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        // The last movement may come with the end itself; handled first, it can still start a drag
        // and so cancel a click on another object.
        if (data->delta != glm::vec2(0.0f)) Drag(data, threshold);
        Release(data, hit);
        std::erase(state.pointers, data);
        break;
    }
  }
}

}  // namespace Engine
