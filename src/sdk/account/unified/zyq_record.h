#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/error.h"
#include "base/event.h"
#include "base/json.h"
#include "reflect/annotations.h"
#include "reflect/object.h"

/// The base of the unified account records. A record declares its members with their debug labels
/// and nothing else: one writer gives every record's debug text through the reflection registry,
/// the base part first, then the record's own members in declaration order. The records carry no
/// JSON form; the label rides on the generator's key marker only so that the registry knows it.
/// A record is used by one thread at a time.
#define ZYQ_LABEL(label) JSON_PROP(label)

namespace Zyq {

/// A text that may be absent.
using Text = std::optional<std::string>;

template <class T>
using List = std::optional<std::vector<Ref<T>>>;

/// The events of the services: a record to each subscriber in the order they came; the
/// text-returning kind gives the last subscriber's text.
template <class T>
using OnResultHandler = Event<void(Ref<T>)>;
template <class T>
using OnStringRetEventHandler = Event<std::string(Ref<T>)>;
/// One subscriber of each kind.
template <class T>
using OnResult = typename OnResultHandler<T>::Handler;
template <class T>
using OnStringRet = typename OnStringRetEventHandler<T>::Handler;

class ZyqRecord : public Object {
 public:
  /// The debug text that the services log; never fails, and never shows a sign-in token or a
  /// confirmation code.
  virtual std::string ToString() const;

  /// The debug text of the record's part that `typeName` declares, with that part's bases.
  HOST_ONLY std::string DebugText(const char* typeName) const;
};

/// A float or double as the debug text shows it.
std::string FormatDebugNumber(double value);

/// How a member's value reads in a debug text: absent as null, a list as a list of texts.
template <class R, class M>
  requires std::derived_from<R, ZyqRecord>
Json WriteJsonMember(const R&, const M& member) {
  if constexpr (std::is_same_v<M, bool>) {
    return Json(member ? "True" : "False");
  } else if constexpr (std::is_floating_point_v<M>) {
    return Json(FormatDebugNumber(static_cast<double>(member)));
  } else if constexpr (std::is_arithmetic_v<M>) {
    return Json(std::to_string(member));
  } else if constexpr (std::is_same_v<M, Text>) {
    return member ? Json(*member) : Json();
  } else if constexpr (kIsRef<M>) {
    return member ? Json(member->ToString()) : Json();
  } else {
    if (!member) return Json();
    Json list = Json::array();
    for (const auto& element : *member) list.push_back(element ? element->ToString() : "");
    return list;
  }
}

/// Nothing reads these records from JSON.
template <class R, class M>
  requires std::derived_from<R, ZyqRecord>
void ReadJsonMember(R&, M&, const Json&) {
  throw InvalidOperationError("the unified records have no JSON form");
}

}  // namespace Zyq
