#pragma once

#include "reflect/annotations.h"

/// SIGINT and SIGTERM taken as the player's wish to quit, on either back end: once one arrived,
/// the host ends its run after the frame under way, and the application quits as at any other end,
/// so that nothing is cut off halfway. A second such signal ends the process at once, for a quit
/// that hangs. The host catches them while it runs frames; the handler only sets a flag.
namespace Engine {

class HOST_ONLY QuitSignals {
 public:
  /// From now on the two signals set the flag instead of ending the process.
  static void Catch();
  /// Puts back what the two signals did before `Catch`, and lowers the flag.
  static void Release();
  /// True once one of them arrived since `Catch`.
  static bool Caught();
};

}  // namespace Engine
