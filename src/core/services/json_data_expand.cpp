/*
 * Reads one member of a JSON value as a chosen type. All readers find the member through `Member`,
 * whose null result means "use the default"; the numeric ones then share `Number`, which parses
 * the member's text form.
 */
#include "core/services/json_data_expand.h"

#include "base/error.h"
#include "base/json.h"
#include "base/strings.h"

namespace {

// The member that a reader uses, or null when the reader gives its default.
const Json* Member(const Json& json, const std::string& key) {
  // Tested before the object check, so an array or null gives the default where a text or number
  // throws.
  if (json.is_array() || json.is_null()) return nullptr;
  if (!json.is_object()) throw InvalidOperationError("the JSON value is not an object");
  const auto found = json.find(key);
  // The pointer leads into `json` and is valid only as long as that value is unchanged.
  return found == json.end() || found->is_null() ? nullptr : &*found;
}

template <class T>
T Number(const Json& json, const std::string& key) {
  const Json* member = Member(json, key);
  // For an int, {"n":"12"} gives the text "12" and then 12, while {"n":null} gives 0 without
  // parsing.
  return member ? Strings::Parse<T>(TextForm(*member)) : T{};
}

}  // namespace

std::optional<Json> JsonDataExpand::JsonDataTransformJson(const Json& json,
                                                          const std::string& key) {
  const Json* member = Member(json, key);
  return member ? std::optional<Json>(*member) : std::nullopt;
}

std::string JsonDataExpand::JsonDataTransformString(const Json& json, const std::string& key) {
  const Json* member = Member(json, key);
  return member ? TextForm(*member) : "";
}

std::int32_t JsonDataExpand::JsonDataTransformInt(const Json& json, const std::string& key) {
  return Number<std::int32_t>(json, key);
}

std::uint32_t JsonDataExpand::JsonDataTransformUint(const Json& json, const std::string& key) {
  return Number<std::uint32_t>(json, key);
}

std::int64_t JsonDataExpand::JsonDataTransformLong(const Json& json, const std::string& key) {
  return Number<std::int64_t>(json, key);
}

float JsonDataExpand::JsonDataTransformFloat(const Json& json, const std::string& key) {
  return Number<float>(json, key);
}
