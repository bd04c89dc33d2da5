#pragma once

#include <string>

#include "base/error.h"
#include "reflect/annotations.h"

namespace Embla {

/// A Lua error that reached the host: the error value's text, or "Unknown Lua Error" when it has
/// none. A host failure that passed through Lua comes back as itself instead.
class HOST_ONLY LuaException : public Error {
 public:
  using Error::Error;
};

}  // namespace Embla
