#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"

/// What the services below the application facade ask of the running client: the platform code,
/// the server clock, the memory print and the two folders of the device. The facade installs its
/// own answers at start; until then each has a default of its own. Main thread only.
namespace ClientFacts {

struct Sources {
  /// 14 (the Android build) when empty.
  Callback<int()> platform;
  /// Unix seconds; whole seconds of unscaled run time when empty.
  Callback<std::uint32_t()> serverTime;
  /// Nothing when empty.
  Callback<void(const std::string&)> printMemoryUsage;
  /// Where the player's data is kept; the native host's data folder when empty. With neither, the
  /// folder operations throw `InvalidOperationError`.
  std::string persistentDataFolder;
  /// The read-only files shipped beside the program; "StreamingAssets" in the package folder
  /// when empty.
  std::string streamingAssetsFolder;
};

/// Replaces every source; empty members give the defaults again.
void Install(Sources sources);

int Platform();
std::uint32_t ServerTime();
void PrintMemoryUsage(const std::string& prefix);
std::string PersistentDataFolder();
std::string StreamingAssetsFolder();

}  // namespace ClientFacts
