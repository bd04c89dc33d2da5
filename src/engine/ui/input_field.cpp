/*
 * Keeps one process-wide reference to the focused field, and the static keyboard entry points act
 * on that field or do nothing. Typed and deleted text goes through `set_text`, which cuts it to
 * the limit, updates the text and placeholder, and then raises the change event.
 */
#include "engine/ui/input_field.h"

#include "engine/render/text_layout.h"

namespace Engine {
namespace {

Ref<InputField>& Focused() {
  // Never freed, so the reference's destructor does not run at program exit.
  static Ref<InputField>& focused = *new Ref<InputField>;
  return focused;
}

// The first `count` code points of UTF-8 text.
std::string Cut(const std::string& text, int count) {
  size_t at = 0;
  for (int seen = 0; at < text.size(); ++at) {
    // Bytes of the form 10xxxxxx continue a character. For "éa" and a count of 1, the loop stops
    // at byte 2, keeping both bytes of "é".
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  return text.substr(0, at);
}

}  // namespace

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = characterLimit > 0 ? Cut(text, characterLimit) : text;
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::set_text(const std::string& text) {
  const std::string before = text_;
  SetTextWithoutNotify(text);
  // Compared after the cut, so typing into a full field raises nothing.
  if (text_ != before) onValueChanged->Invoke(text_);
}

bool InputField::get_isFocused() const { return Focused().Get() == this && Focused(); }

void InputField::ActivateInputField() {
  if (interactable && IsActiveAndEnabled()) Focused() = RefTo(this);
}

void InputField::DeactivateInputField() {
  if (Focused().Get() == this) Focused() = nullptr;
}

void InputField::OnPointerClick(const Ref<PointerEventData>&) { ActivateInputField(); }

void InputField::Type(const std::string& typed) {
  if (const Ref<InputField> field = Focused()) field->set_text(field->text_ + typed);
}

void InputField::DeleteBack() {
  const Ref<InputField> field = Focused();
  if (!field || field->text_.empty()) return;
  const std::u32string points = DecodeUtf8(field->text_);
  field->set_text(Cut(field->text_, static_cast<int>(points.size()) - 1));
}

void InputField::Submit() {
  const Ref<InputField> field = Focused();
  if (!field) return;
  // Focus goes first, so a listener that activates a field keeps that focus.
  field->DeactivateInputField();
  field->onEndEdit->Invoke(field->text_);
}

}  // namespace Engine
