#pragma once

#include <string>

#include "reflect/annotations.h"

/// The log through which the game's own classes write to the engine log. Main thread, as its
/// callers.
class HOTFIXABLE FarmDebugger {
 public:
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
};
