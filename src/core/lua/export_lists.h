#pragma once

#include <string>
#include <vector>

/// The host types and the callback types that the game's scripts are known to use. Every host type
/// is reachable by reflection anyway, and every `Callback` converts from a Lua function; the lists
/// make that a promise that a test keeps: each named type is in the registry, and each callback
/// type below converts.
class EmblaCustomExport {
 public:
  /// Full names of the host types that scripts call.
  static std::vector<std::string> LuaCallCSharp();
  /// What each callback type that scripts hand to the host takes and gives.
  static std::vector<std::string> CSharpCallLua();
};

/// The routine types: a wait of some seconds, and a Lua function run as a routine (through
/// `CoroutineRunner`).
class CoroutineConfig {
 public:
  static std::vector<std::string> LuaCallCSharp();
  static std::vector<std::string> CSharpCallLua();
};
