#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "reflect/annotations.h"
#include "reflect/object.h"

/// Names of types as the engine uses them to find components and to name managers' objects.
namespace Engine {

/// The type's name without namespaces: "Transform" for Engine::Transform.
HOST_ONLY std::string SimpleTypeName(const std::type_info& type);

/// Whether `object` is of a type, or derived from a type, with that full or simple name.
HOST_ONLY bool IsOfTypeNamed(const Object& object, std::string_view name);

}  // namespace Engine
