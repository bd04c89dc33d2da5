#pragma once

#include <string>

#include "reflect/object.h"
#include "reflect/registry.h"

namespace Embla {

/// What `typeof` gives for a type entry of "CS": one object per type.
class HostType : public Object {
 public:
  HOST_ONLY explicit HostType(const Reflect::Type& type) : type_(&type) {}

  std::string get_FullName() const { return type_->name; }
  std::string get_Name() const { return std::string(type_->SimpleName()); }

  HOST_ONLY const Reflect::Type& Described() const { return *type_; }

 private:
  const Reflect::Type* type_;
};

}  // namespace Embla
