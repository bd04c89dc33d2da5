/*
 * Fills and writes JSON records by walking the reflected fields of their run-time type. Both
 * directions go through JsonInfo::Fields, which collects a type's mapped fields on first use and
 * caches the list. InstantiateType goes from a type name to a filled record and caches a
 * constructor for each type it can make. One mutex guards both caches and must not be held while a
 * record is filled, because filling takes it again.
 */
#include "sdk/account/json_serializable.h"

#include <fmt/core.h>

#include <map>
#include <mutex>

#include "base/strings.h"
#include "sdk/account/pelk_log.h"

namespace Nimbra::Pelk {

namespace Json_ {

// Fill does not catch this exception, so it ends the whole fill, unlike the MemberError thrown by
// Text.
void Unconvertible(const Json& value, const char* type) {
  throw InvalidCastError(fmt::format("cannot convert {} to {}", value.dump(), type));
}

template <class T>
T ParseNumber(const std::string& text) {
  return Strings::Parse<T>(text);
}

// The template body is visible only here, so a record member of another number type that reads
// from text needs its own instantiation in this list.
template int32_t ParseNumber<int32_t>(const std::string&);
template int64_t ParseNumber<int64_t>(const std::string&);
template float ParseNumber<float>(const std::string&);
template double ParseNumber<double>(const std::string&);

// A string comes back without JSON quotes, null as no text, and numbers and booleans through
// TextForm. An object or array costs only this member, since Fill logs the MemberError and goes
// on.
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

namespace {

// Never destroyed: the adapter library's thread may still decode a result while the program
// ends, after statics made as late as these would otherwise be gone.
struct Caches {
  std::mutex mutex;
  // Nodes stay in place: a fill walks its list while nested records add theirs.
  std::map<const Reflect::Type*, std::vector<const Reflect::Field*>> fields;
  std::map<const Reflect::Type*, JsonInfo::Constructor> constructors;
};

Caches& TheCaches() {
  static Caches& caches = *new Caches;
  return caches;
}

// The record type of that run-time type, or null.
const Reflect::Type* RecordType(const Reflect::Type* type) {
  // Looked up once, at the first call. That call must come after JsonSerializable is registered,
  // or the null stays and no type counts as a record.
  static const Reflect::Type* const root = Reflect::Find(typeid(JsonSerializable));
  return type && root && type->IsA(*root) ? type : nullptr;
}

}  // namespace

const std::vector<const Reflect::Field*>& JsonInfo::Fields(const Object& record) {
  static const std::vector<const Reflect::Field*>& none = *new std::vector<const Reflect::Field*>;
  // typeid on a reference gives the dynamic type. While a constructor body runs, that is the class
  // being constructed, so a Fill called there sees the fields of that class and its bases, not
  // those of a class derived from it.
  const Reflect::Type* type = RecordType(Reflect::Find(typeid(record)));
  if (!type) return none;
  Caches& caches = TheCaches();
  const std::lock_guard lock(caches.mutex);
  const auto found = caches.fields.find(type);
  // The reference is used after the lock is released. That works because a list is completed under
  // the lock, never changed afterwards, and its map node does not move.
  if (found != caches.fields.end()) return found->second;
  std::vector<const Reflect::Field*>& fields = caches.fields[type];
  for (const Reflect::Type* level = type; level; level = level->Base()) {
    for (const Reflect::Field& field : level->fields) {
      if (field.jsonKey && field.isPublic && field.readJson && field.writeJson) {
        fields.push_back(&field);
      }
    }
  }
  return fields;
}

std::vector<std::string> JsonInfo::GetInfo(const Ref<Object>& record) {
  std::vector<std::string> names;
  if (!record) return names;
  for (const Reflect::Field* field : Fields(*record)) names.emplace_back(field->name);
  return names;
}

Ref<JsonSerializable> JsonInfo::InstantiateType(const std::string& type, const Json& value) {
  const Reflect::Type* record = RecordType(Reflect::Find(type));
  if (!record) return nullptr;
  Constructor constructor;
  {
    Caches& caches = TheCaches();
    const std::lock_guard lock(caches.mutex);
    const auto found = caches.constructors.find(record);
    if (found != caches.constructors.end()) {
      // Copied out so that the call below runs after the lock is released: the constructor calls
      // Fill, which reaches Fields and locks the same non-recursive mutex.
      constructor = found->second;
    } else if (record->create) {
      constructor = [record](Json json) {
        const Ref<JsonSerializable> made = record->create().As<JsonSerializable>();
        made->Fill(json);
        return made;
      };
      caches.constructors[record] = constructor;
    }
  }
  // Still empty when the type has no create function; nothing was cached for it then, and the
  // caller gets null.
  return constructor ? constructor(value) : nullptr;
}

OrderedMap<std::string, std::vector<std::string>> JsonInfo::get_JsonFields() {
  OrderedMap<std::string, std::vector<std::string>> snapshot;
  Caches& caches = TheCaches();
  const std::lock_guard lock(caches.mutex);
  // Lists only types that Fields has already met, and walks them by the address of their Type, not
  // by name.
  for (const auto& [type, fields] : caches.fields) {
    std::vector<std::string>& names = snapshot[type->name];
    for (const Reflect::Field* field : fields) names.emplace_back(field->name);
  }
  return snapshot;
}

OrderedMap<std::string, JsonInfo::Constructor> JsonInfo::get_Constructors() {
  OrderedMap<std::string, Constructor> snapshot;
  Caches& caches = TheCaches();
  const std::lock_guard lock(caches.mutex);
  for (const auto& [type, constructor] : caches.constructors) snapshot[type->name] = constructor;
  return snapshot;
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
  for (const Reflect::Field* field : JsonInfo::Fields(*this)) {
    const auto value = json.find(field->jsonKey);
    // A missing key leaves the member at its present value, so filling the same record twice
    // merges the two objects.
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
  for (const Reflect::Field* field : JsonInfo::Fields(*this)) {
    Json value = field->writeJson(this);
    // Null values are dropped, so a reader sees a missing key. If a class and its base map the
    // same key, the base comes later in the list and its non-null value replaces the first.
    if (!value.is_null()) map[byKey ? field->jsonKey : field->name] = std::move(value);
  }
  return map;
}

Json JsonSerializable::get_MotraJsonDict() const { return Write(true); }
Json JsonSerializable::get_JsonDict() const { return Write(false); }
std::string JsonSerializable::ToString() const { return WriteJson(get_MotraJsonDict()); }
std::string JsonSerializable::ToJsonString() const { return WriteJson(get_JsonDict()); }

}  // namespace Nimbra::Pelk
