/*
 * Keeps the chosen index within the options and the caption in step with it; only set_value raises
 * the event, and only if the clamped index differs.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

namespace Engine {

void Dropdown::SetValueWithoutNotify(int value) {
  // With no options the upper bound is 0, not -1, as clamp needs ordered bounds.
  value_ = std::clamp(value, 0, std::max(static_cast<int>(options.size()) - 1, 0));
  RefreshShownValue();
}

void Dropdown::set_value(int value) {
  const int before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) onValueChanged->Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  captionText->text = value_ < static_cast<int>(options.size()) ? options[value_] : "";
}

}  // namespace Engine
