#include "sdk/account/json_serializable.h"

#include <fmt/core.h>

#include <map>
#include <mutex>
#include <typeindex>

#include "base/strings.h"
#include "sdk/account/pelk_log.h"

namespace Nimbra::Pelk {

namespace Json_ {

void Unconvertible(const Json& value, const char* type) {
  throw InvalidCastError(fmt::format("cannot convert {} to {}", value.dump(), type));
}

template <class T>
T ParseNumber(const std::string& text) {
  return Strings::Parse<T>(text);
}

template int32_t ParseNumber<int32_t>(const std::string&);
template int64_t ParseNumber<int64_t>(const std::string&);
template float ParseNumber<float>(const std::string&);
template double ParseNumber<double>(const std::string&);

std::optional<std::string> Text(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  if (value.is_object() || value.is_array()) {
    throw MemberError("Object of type " + std::string(value.type_name()) +
                      " cannot be converted to type System.String.");
  }
  return TextForm(value);
}

}  // namespace Json_

const std::vector<const Reflect::Field*>& JsonInfo::GetInfo(const Object& record) {
  // Never destroyed: the adapter library's thread may still decode a result while the program
  // ends, after statics made as late as these would otherwise be gone.
  static std::mutex& mutex = *new std::mutex;
  static auto& cache = *new std::map<std::type_index, std::vector<const Reflect::Field*>>;
  static const std::vector<const Reflect::Field*>& none = *new std::vector<const Reflect::Field*>;
  const Reflect::Type* type = Reflect::Find(typeid(record));
  const Reflect::Type* root = Reflect::Find(typeid(JsonSerializable));
  if (!type || !root || !type->IsA(*root)) return none;
  const std::lock_guard lock(mutex);
  const auto found = cache.find(type->id);
  if (found != cache.end()) return found->second;
  std::vector<const Reflect::Field*> fields;
  for (const Reflect::Type* level = type; level; level = level->Base()) {
    for (const Reflect::Field& field : level->fields) {
      if (field.jsonKey && field.isPublic && field.readJson && field.writeJson) {
        fields.push_back(&field);
      }
    }
  }
  return cache.emplace(type->id, std::move(fields)).first->second;
}

void JsonSerializable::Fill(const std::optional<std::string>& json) {
  std::optional<Json> parsed;
  if (json) {
    try {
      parsed = ParseJson(*json);
    } catch (const FormatError&) {
    }
  }
  Fill(parsed ? *parsed : Json());
}

void JsonSerializable::Fill(const Json& json) {
  if (json.is_null()) throw ArgumentError("json cannot be null");
  if (!json.is_object()) throw ArgumentError("we take Dictionary<string,object> only");
  for (const Reflect::Field* field : JsonInfo::GetInfo(*this)) {
    const auto value = json.find(field->jsonKey);
    if (value == json.end()) continue;
    try {
      field->readJson(this, *value);
    } catch (const Json_::MemberError& failure) {
      PelkLog::Log(failure.what());
    }
  }
}

Json JsonSerializable::Write(bool byKey) const {
  Json map = Json::object();
  for (const Reflect::Field* field : JsonInfo::GetInfo(*this)) {
    Json value = field->writeJson(this);
    if (!value.is_null()) map[byKey ? field->jsonKey : field->name] = std::move(value);
  }
  return map;
}

Json JsonSerializable::get_MotraJsonDict() const { return Write(true); }
Json JsonSerializable::get_JsonDict() const { return Write(false); }
std::string JsonSerializable::ToString() const { return WriteJson(get_MotraJsonDict()); }
std::string JsonSerializable::ToJsonString() const { return WriteJson(get_JsonDict()); }

}  // namespace Nimbra::Pelk
