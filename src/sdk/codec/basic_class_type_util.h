#pragma once

#include <string>
#include <type_traits>

#include "base/error.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "reflect/registry.h"

/// Makes empty values of the types that a codec family reads, as its own `BasicClassTypeUtil`:
/// scripts name a type by its full name ("Nimbra.Action"), the host by the type itself.
namespace Wire {

template <class Family>
class BasicClassTypeUtilOf {
 public:
  /// A new instance of the type of that name, made by its parameterless constructor. An unknown
  /// name, or a type that has no such constructor, fails.
  static Ref<Object> CreateObject(const std::string& type) {
    const Reflect::Type* found = Reflect::Find(type);
    if (!found) throw ArgumentError("no type is named " + type);
    if (!found->create) throw ArgumentError(type + " has no parameterless constructor");
    return found->create();
  }
  /// `CreateObject` of the list type's first type argument, written between "<" and ">"
  /// ("List<Nimbra.Action>"); none when it has none.
  static Ref<Object> CreateListItem(const std::string& listType) {
    const size_t open = listType.find('<');
    const size_t close = listType.rfind('>');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) {
      return nullptr;
    }
    std::string element = listType.substr(open + 1, close - open - 1);
    if (const size_t comma = element.find(','); comma != std::string::npos) element.resize(comma);
    return CreateObject(element);
  }
  /// The empty text for a text, a new object for a `Ref`, the zero value otherwise.
  template <class T>
  static T CreateObject() {
    if constexpr (kIsRef<T>) {
      return New<typename T::element_type>();
    } else {
      return T{};
    }
  }
};

}  // namespace Wire
