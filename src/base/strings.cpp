#include "base/strings.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/error.h"

namespace Strings {

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  for (size_t at = 0;
       !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  for (size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return lower;
}

template <class T>
T Parse(std::string_view text) {
  std::string_view digits = Trim(text);
  const bool negatedUnsigned = std::is_unsigned_v<T> && digits.starts_with('-');
  if (negatedUnsigned || (digits.starts_with('+') && !digits.starts_with("+-"))) {
    digits.remove_prefix(1);
  }

  T value{};
  const char* const last = digits.data() + digits.size();
  const auto [end, status] = std::from_chars(digits.data(), last, value);
  if (status == std::errc::invalid_argument || end != last || !std::isfinite(value)) {
    throw FormatError(fmt::format("\"{}\" is not a valid number", text));
  }
  if (status == std::errc::result_out_of_range || (negatedUnsigned && value != 0)) {
    throw OverflowError(fmt::format("\"{}\" is out of range", text));
  }
  return value;
}

template std::int16_t Parse(std::string_view);
template std::int32_t Parse(std::string_view);
template std::int64_t Parse(std::string_view);
template std::uint8_t Parse(std::string_view);
template std::uint16_t Parse(std::string_view);
template std::uint32_t Parse(std::string_view);
template std::uint64_t Parse(std::string_view);
template float Parse(std::string_view);
template double Parse(std::string_view);

}  // namespace Strings
