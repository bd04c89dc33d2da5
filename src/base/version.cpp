/*
 * Splits a version text at its dots, checks for two to four parts and fills the array from the
 * left, so "1.2.10" is held as 1, 2, 10 and -1.
 */
#include "base/version.h"

#include <limits>

#include "base/error.h"
#include "base/strings.h"

Version Version::Parse(std::string_view text) {
  const std::vector<std::string> parts = Strings::Split(text, ".");
  if (parts.size() < 2 || parts.size() > 4) {
    throw FormatError("\"" + std::string(text) + "\" is no version of two to four parts");
  }
  Version version;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    // Signs and blanks are refused too, so no parsed part can equal the -1 of a missing one.
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) {
      throw FormatError("\"" + std::string(text) + "\" is no version: bad part \"" + part + "\"");
    }
    version.parts_[i] = Strings::Parse<int>(part);
  }
  return version;
}
