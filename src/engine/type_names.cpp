/*
 * Answers questions about type names from the reflection registry where the type is known there,
 * and otherwise from its readable compiler name.
 */
#include "engine/type_names.h"

#include "base/strings.h"
#include "reflect/registry.h"

namespace Engine {
namespace {

// Unreflected names come from the compiler, with "::" between the parts.
std::string Dotted(const std::type_info& type) {
  return Strings::ReplaceAll(Reflect::ReadableName(type), "::", ".");
}

}  // namespace

std::string SimpleTypeName(const std::type_info& type) {
  if (const Reflect::Type* reflected = Reflect::Find(type)) {
    return std::string(reflected->SimpleName());
  }
  // "Game.Ui.Panel" gives "Panel".
  return std::string(Strings::AfterLast(Dotted(type), '.'));
}

bool IsOfTypeNamed(const Object& object, std::string_view name) {
  if (const Reflect::Type* reflected = Reflect::Find(typeid(object))) {
    // Starts at the object's own type and climbs through its bases, so a base's name matches too.
    for (const Reflect::Type* type = reflected; type; type = type->Base()) {
      if (type->name == name || type->SimpleName() == name) return true;
    }
    return false;
  }
  // Without reflection there is no base chain to climb, so only the type's own names match.
  const std::string dotted = Dotted(typeid(object));
  return dotted == name || Strings::AfterLast(dotted, '.') == name;
}

}  // namespace Engine
