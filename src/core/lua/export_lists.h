#pragma once

#include <string>
#include <vector>

/// The host types and the callback types that the game's scripts are known to use. Every host type
/// is reachable by reflection anyway, and every `Callback` converts from a Lua function; the lists
/// make that a promise that a test keeps: a script uses each named type, and each callback type
/// below converts. Where the engine carries an entry in another type (operations that are members
/// of the tween), the list names that type, once for each entry.
class EmblaCustomExport {
 public:
  /// Full names of the host types that scripts call.
  static std::vector<std::string> LuaCallCSharp();
  /// What each callback type that scripts hand to the host takes and gives.
  static std::vector<std::string> CSharpCallLua();
};

/// The routine types: a wait of some seconds of game time (`Engine.SecondsWait`), and a Lua
/// function run as a routine (through `CoroutineRunner`, or wherever a routine is taken).
class CoroutineConfig {
 public:
  static std::vector<std::string> LuaCallCSharp();
  static std::vector<std::string> CSharpCallLua();
};
