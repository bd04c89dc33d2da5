#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/callback.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "reflect/registry.h"

/// The base of the account SDK's JSON records. A record declares its members with `JSON_PROP`
/// keys and nothing else: one fill and one writer serve every record through the reflection
/// registry, walking the record's own members in declaration order and then those of its bases.
/// A record is used by one thread at a time.
namespace Nimbra::Pelk {

class JsonSerializable : public Object {
 public:
  JsonSerializable() = default;

  /// Fills the members whose keys the JSON object holds. An absent text, or one that is not JSON,
  /// fails with "json cannot be null"; anything but an object with "we take Dictionary<string,
  /// object> only". A member that cannot take its value is logged and skipped; a value that cannot
  /// be converted ends the fill.
  void Fill(const std::optional<std::string>& json);
  void Fill(const Json& json);

  /// The JSON text of `MotraJsonDict`: what requests pass to the library.
  virtual std::string ToString() const;
  /// The JSON text of `JsonDict`.
  std::string ToJsonString() const;

  /// The record keyed by the members' JSON keys; absent texts, lists and records are left out.
  Json get_MotraJsonDict() const;
  /// The same, keyed by the members' names.
  Json get_JsonDict() const;

 private:
  Json Write(bool byKey) const;
};

/// Makes a record of type `T` and fills it; each record class's one-value constructor.
template <class T>
Ref<T> MakeRecord(const Json& json) {
  Ref<T> record = New<T>();
  record->Fill(json);
  return record;
}

/// The conversions of the records' members, found by the reflection tables' JSON readers and
/// writers. A failure that only skips the member is an `ArgumentError`.
namespace Json_ {

[[noreturn]] void Unconvertible(const Json& value, const char* type);

/// A decimal text as a number; fails for anything else.
template <class T>
T ParseNumber(const std::string& text);

/// A value that only this member cannot take: the fill logs it and goes on.
class MemberError : public ArgumentError {
  using ArgumentError::ArgumentError;
};

template <class T>
T Number(const Json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<int64_t>() != 0;
    if (value.is_string()) {
      const std::string text = value.get<std::string>();
      if (text == "True" || text == "true") return true;
      if (text == "False" || text == "false") return false;
    }
    Unconvertible(value, "bool");
  } else {
    if (value.is_number_integer()) {
      if constexpr (std::is_integral_v<T>) {
        const int64_t number = value.get<int64_t>();
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
          throw OverflowError("the number " + value.dump() + " is out of range");
        }
      }
      return static_cast<T>(value.get<int64_t>());
    }
    if (value.is_number_unsigned()) return static_cast<T>(value.get<uint64_t>());
    if (value.is_number_float() && std::is_floating_point_v<T>) {
      return static_cast<T>(value.get<double>());
    }
    if (value.is_boolean()) return static_cast<T>(value.get<bool>() ? 1 : 0);
    if (value.is_string()) return ParseNumber<T>(value.get<std::string>());
    Unconvertible(value, "number");
  }
}

std::optional<std::string> Text(const Json& value);

}  // namespace Json_

template <class T>
inline constexpr bool kIsRecordRef = false;
template <class T>
  requires std::derived_from<T, JsonSerializable>
inline constexpr bool kIsRecordRef<Ref<T>> = true;

template <class R, class M>
  requires std::derived_from<R, JsonSerializable>
void ReadJsonMember(R&, M& member, const Json& value) {
  if constexpr (std::is_arithmetic_v<M>) {
    member = Json_::Number<M>(value);
  } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
    member = Json_::Text(value);
  } else if constexpr (kIsRecordRef<M>) {
    member = MakeRecord<typename M::element_type>(value);
  } else if constexpr (std::is_same_v<
                           M, std::optional<std::vector<typename M::value_type::value_type>>>) {
    using Element = typename M::value_type::value_type;
    if (!value.is_array() || member) return;
    std::vector<Element> list;
    for (const Json& element : value) {
      static_assert(kIsRecordRef<Element>, "list elements are records");
      if (element.is_null()) {
        list.emplace_back();
      } else if (element.is_object()) {
        list.push_back(MakeRecord<typename Element::element_type>(element));
      } else {
        Json_::Unconvertible(element, "record");
      }
    }
    member = std::move(list);
  }
}

template <class R, class M>
  requires std::derived_from<R, JsonSerializable>
Json WriteJsonMember(const R&, const M& member) {
  if constexpr (std::is_arithmetic_v<M>) {
    return Json(member);
  } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
    return member ? Json(*member) : Json();
  } else if constexpr (kIsRecordRef<M>) {
    return member ? member->get_MotraJsonDict() : Json();
  } else {
    if (!member) return Json();
    Json list = Json::array();
    for (const auto& element : *member) {
      if constexpr (kIsRecordRef<std::remove_cvref_t<decltype(element)>>) {
        list.push_back(element ? element->get_MotraJsonDict() : Json());
      } else {
        list.push_back(Json(element));
      }
    }
    return list;
  }
}

/// The mapped members and the one-value constructor of each record type, looked up once per type
/// and kept for the process. Any thread.
class JsonInfo {
 public:
  /// Makes a record of one type and fills it from a parsed value.
  using Constructor = Callback<Ref<JsonSerializable>(Json)>;

  /// The names of the members of the record's type that carry a JSON key, in fill order: its
  /// own, then its bases'. Empty for an object that is no record.
  static std::vector<std::string> GetInfo(const Ref<Object>& record);
  /// A new record of the type of that full name, filled from `value`; none for a type that is no
  /// record type or cannot be made.
  static Ref<JsonSerializable> InstantiateType(const std::string& type, const Json& value);
  /// What the two caches hold so far, by type name: the mapped members' names and the
  /// constructors.
  static OrderedMap<std::string, std::vector<std::string>> get_JsonFields();
  static OrderedMap<std::string, Constructor> get_Constructors();

  /// The mapped members themselves, for the fill and the writer.
  HOST_ONLY static const std::vector<const Reflect::Field*>& Fields(const Object& record);
};

}  // namespace Nimbra::Pelk

/// The three constructors of every record: empty, from a JSON text and from a parsed value.
#define PELK_RECORD(Name)                                               \
  Name() = default;                                                     \
  explicit Name(const std::optional<std::string>& json) { Fill(json); } \
  explicit Name(const Json& json) { Fill(json); }
