#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/json_fwd.h"

/// No document may nest deeper, which keeps every recursive walk over one within the stack.
inline constexpr int kMaxJsonDepth = 200;

/// Throws `FormatError` for a text that is malformed or nested too deeply.
Json ParseJson(std::string_view text);

/// Compact text. Bytes that are not UTF-8 are written as U+FFFD.
std::string WriteJson(const Json& value);

/// A string's own text, "True" or "False", or else the value written as JSON.
std::string TextForm(const Json& value);
