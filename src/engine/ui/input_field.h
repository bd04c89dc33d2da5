#pragma once

#include <string>

#include "engine/input/pointer_handler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"

/// A line of text that the player types. A click gives it the keyboard; typed text, a deleted
/// character and the end of editing come from the back end. `textComponent` shows the text and
/// `placeholder` shows while it is empty. Each change raises `onValueChanged`; the end of editing
/// raises `onEndEdit`. Main thread.
namespace Engine {

class InputField : public PointerHandler {
 public:
  bool interactable = true;
  /// At most this many characters (code points); 0 for no limit.
  int characterLimit = 0;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  Ref<InputFieldChangeEvent> onValueChanged = New<InputFieldChangeEvent>();
  Ref<InputFieldChangeEvent> onEndEdit = New<InputFieldChangeEvent>();

  const std::string& get_text() const { return text_; }
  /// Cut to the limit; raises `onValueChanged` when the text changes.
  void set_text(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool get_isFocused() const;
  void ActivateInputField();
  void DeactivateInputField();

  /// Keyboard input for the focused field, if any.
  HOST_ONLY static void Type(const std::string& typed);
  HOST_ONLY static void DeleteBack();
  HOST_ONLY static void Submit();

  HOST_ONLY unsigned HandledEvents() const override { return kPointerClick; }
  void OnPointerClick(const Ref<PointerEventData>& eventData) override;
  void OnCreate() override { SetTextWithoutNotify(text_); }
  void OnDestroy() override { DeactivateInputField(); }

 private:
  std::string text_;
};

}  // namespace Engine
