#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"

/// A choice among texts: `value` is the index of the chosen option, shown in `captionText`; each
/// change raises `onValueChanged` with the new index. Main thread.
namespace Engine {

class Dropdown : public Component {
 public:
  std::vector<std::string> options;
  Ref<Text> captionText;
  Ref<DropdownEvent> onValueChanged = New<DropdownEvent>();

  int get_value() const { return value_; }
  /// Clamped to the options; raises `onValueChanged` when it changes.
  void set_value(int value);
  void SetValueWithoutNotify(int value);
  /// Shows the chosen option's text in the caption.
  void RefreshShownValue();

  void OnCreate() override { RefreshShownValue(); }

 private:
  int value_ = 0;
};

}  // namespace Engine
