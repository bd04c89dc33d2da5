#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json_fwd.h"

/// Tolerant readers of one member of a parsed JSON object. An array, a missing member and a null
/// member give the default. Anything else is read through its text form, so "12" and 12 both give
/// 12; a text that is not a number of the type fails with `FormatError` or `OverflowError` rather
/// than giving the default, and a text, number or boolean in place of the object fails with
/// `InvalidOperationError`.
class JsonDataExpand {
 public:
  static std::optional<Json> JsonDataTransformJson(const Json& json, const std::string& key);
  static std::string JsonDataTransformString(const Json& json, const std::string& key);
  static std::int32_t JsonDataTransformInt(const Json& json, const std::string& key);
  static std::uint32_t JsonDataTransformUint(const Json& json, const std::string& key);
  static std::int64_t JsonDataTransformLong(const Json& json, const std::string& key);
  static float JsonDataTransformFloat(const Json& json, const std::string& key);
};
