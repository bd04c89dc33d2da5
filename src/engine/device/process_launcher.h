#pragma once

#include <string>
#include <vector>

#include "reflect/annotations.h"

/// Starts a separate program: directly, never through a shell, so that no text of an argument can
/// change what runs. The program is not waited for; it is reaped when it ends, so it leaves no
/// zombie behind. Scripts cannot reach it: they start programs only through the operations that
/// the shell offers for that. Any thread.
namespace Engine {

class HOST_ONLY ProcessLauncher {
 public:
  /// Starts `program` (a path) with `arguments`, in `workingFolder` (the client's own when empty).
  /// False, with a warning in the log that says why, when it could not be started.
  static bool Start(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingFolder);
};

}  // namespace Engine
