#pragma once

#include <string>

#include "reflect/annotations.h"

/// Makes the game's main activity the engine's current activity, whose application context holds
/// the package's facts: the build's bundle id and version code, the package folder, and the
/// expansion-file folder "obb" below the data folder. The update service's platform class reads
/// them from there. Called once when the client is put together, before the first frame.
class HOST_ONLY GameActivity {
 public:
  static void Start(const std::string& dataFolder);
};
