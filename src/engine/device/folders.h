#pragma once

#include <string>

#include "reflect/annotations.h"

/// The device's folders. The persistent-data folder holds what the player's device keeps between
/// runs (`--data-dir`); the streaming-assets folder holds the read-only files packaged with the
/// client ("package" in the install folder); the temporary folder holds what may be lost at any
/// time. Paths have no trailing "/". Set before use; read from any thread.
namespace Engine {

class Folders {
 public:
  /// The folder given by `SetPersistentDataPath`, else the data folder that the native libraries
  /// were told (`NativeLibraries::SetHost`), else "data" in the install folder.
  static std::string PersistentDataPath();
  /// "package" in the install folder, unless set.
  static std::string StreamingAssetsPath();
  /// A folder of this user's below the system's temporary folder, unless set.
  static std::string TemporaryCachePath();

  /// Empty goes back to the default.
  HOST_ONLY static void SetPersistentDataPath(const std::string& path);
  HOST_ONLY static void SetStreamingAssetsPath(const std::string& path);
  HOST_ONLY static void SetTemporaryCachePath(const std::string& path);
};

}  // namespace Engine
