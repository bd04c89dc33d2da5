#pragma once

#include "base/any_text.h"
#include "reflect/annotations.h"

/// The log through which the game's own classes write to the engine log. A script may log a value
/// of any kind, which is written as its text form. Main thread, as its callers.
class HOTFIXABLE FarmDebugger {
 public:
  static void Log(const AnyText& message);
  static void LogWarning(const AnyText& message);
  static void LogError(const AnyText& message);
};
