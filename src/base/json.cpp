#include "base/json.h"

#include "base/error.h"
#include "base/strings.h"

namespace {

bool NestsTooDeeply(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      inString = c != '"';
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      if (--depth < 0) return false;
    }
  }
  return false;
}

}  // namespace

Json ParseJson(std::string_view text) {
  if (NestsTooDeeply(text)) throw FormatError("invalid JSON: nested too deeply");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& failure) {
    // The library's own message quotes the input, which may hold a token.
    throw FormatError("invalid JSON at byte " + std::to_string(failure.byte));
  } catch (const Json::out_of_range&) {
    throw FormatError("invalid JSON: a number is out of range");
  }
}

std::string WriteJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TextForm(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return Strings::FromBool(value.get<bool>());
  return WriteJson(value);
}
