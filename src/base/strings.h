#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Texts are UTF-8 throughout, and nothing here depends on the locale.
namespace Strings {

/// The pieces between the separators, empty ones included.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Without leading and trailing ASCII white space.
std::string_view Trim(std::string_view text);

std::string ToLowerAscii(std::string_view text);

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

/// What follows the last `separator`; the whole text when it has none.
inline std::string_view AfterLast(std::string_view text, char separator) {
  return text.substr(text.rfind(separator) + 1);
}

/// Reads a decimal number of any standard integer or floating-point type. Surrounding white space
/// and a sign are allowed. Throws `FormatError` or `OverflowError`.
template <class T>
T Parse(std::string_view text);

/// "True" or "False", as log lines and script-visible texts spell them.
inline std::string FromBool(bool value) { return value ? "True" : "False"; }

}  // namespace Strings
