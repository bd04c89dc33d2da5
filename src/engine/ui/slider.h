#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_rect.h"

/// A value between two ends that the player sets by pressing or dragging along the slider's
/// rectangle. `fillRect` stretches from the start to the value and `handleRect` sits at it; each
/// change raises `onValueChanged`. Main thread.
namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public PointerHandler {
 public:
  bool interactable = true;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  Ref<SliderEvent> onValueChanged = New<SliderEvent>();

  float get_value() const { return value_; }
  void set_value(float value);
  void SetValueWithoutNotify(float value);
  /// The value as a share of the range, 0 to 1.
  float get_normalizedValue() const;
  void set_normalizedValue(float share);

  HOST_ONLY unsigned HandledEvents() const override {
    return kPointerDown | kInitializeDrag | kDrag;
  }
  void OnPointerDown(const Ref<PointerEventData>& eventData) override;
  void OnDrag(const Ref<PointerEventData>& eventData) override;
  void OnCreate() override;

 private:
  float Clamped(float value) const;
  void Show();
  void FollowPointer(const PointerEventData& eventData);

  float value_ = 0;
};

}  // namespace Engine
