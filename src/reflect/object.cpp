#include "reflect/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "reflect/registry.h"

namespace Reflect {

std::string ReadableName(const std::type_info& type) {
  if (const Type* reflected = Find(type)) return reflected->name;
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 ? name.get() : type.name();
}

void ThrowMissing(const std::type_info& type, bool destroyed) {
  throw MissingObjectError((destroyed ? "use of a destroyed " : "use of an empty reference to ") +
                           ReadableName(type));
}

}  // namespace Reflect

std::string Object::TypeName() const { return Reflect::ReadableName(typeid(*this)); }
