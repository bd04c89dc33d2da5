#pragma once

#include <array>
#include <string>
#include <string_view>

/// A version text of two to four dotted decimal parts, compared part by part from the left. A
/// missing part is smaller than any present one, so "1.2" is less than "1.2.0".
class Version {
 public:
  /// Throws `FormatError` for a text that is no such version.
  static Version Parse(std::string_view text);

  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the comparison's 0 for a pointer.
  auto operator<=>(const Version&) const = default;

 private:
  // -1 marks a missing part.
  std::array<long long, 4> parts_{-1, -1, -1, -1};
};
