#pragma once

#include <string>
#include <utility>

/// A text that a script may give as a value of any kind, which arrives as that value's text form
/// (nil is "Null", a boolean "True" or "False"). The host passes plain texts.
struct AnyText {
  AnyText() = default;
  AnyText(std::string value) : text(std::move(value)) {}
  AnyText(const char* value) : text(value) {}

  std::string text;
};
