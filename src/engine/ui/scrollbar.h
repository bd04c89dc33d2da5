#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_rect.h"

/// A bar whose handle shows which share (`size`) of a scroll view's content is in view and where
/// (`value`, 0 to 1). Dragging along it sets the value and raises `onValueChanged`. Main thread.
namespace Engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public PointerHandler {
 public:
  bool interactable = true;
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  Ref<UiRect> handleRect;
  Ref<SliderEvent> onValueChanged = New<SliderEvent>();

  float get_value() const { return value_; }
  /// Clamped to 0 .. 1; raises `onValueChanged` when it changes.
  void set_value(float value);
  void SetValueWithoutNotify(float value);
  float get_size() const { return size_; }
  void set_size(float size);

  HOST_ONLY unsigned HandledEvents() const override {
    return kPointerDown | kInitializeDrag | kDrag;
  }
  void OnPointerDown(const Ref<PointerEventData>& eventData) override;
  void OnDrag(const Ref<PointerEventData>& eventData) override;
  void OnCreate() override;

 private:
  void Show();
  void FollowPointer(const PointerEventData& eventData);

  float value_ = 0;
  float size_ = 0.2f;
};

}  // namespace Engine
