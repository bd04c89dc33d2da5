#pragma once

/// What the client and its native libraries share besides the entries themselves.

/// Marks a C entry point of a native library. No exception may leave one.
#define NATIVE_ENTRY extern "C" __attribute__((visibility("default")))

/// What the process tells a library about itself. Right after loading a library, the client calls
/// its entry `void native_library_start(const NativeHost*)` when it has one. The record lives only
/// for that call.
struct NativeHost {
  /// Empty when the process runs without one.
  const char* deploymentFile;
  /// Where the player's data is kept.
  const char* dataFolder;
  /// The read-only files that ship in the application package.
  const char* packageFolder;
  /// The version of the application package, such as "1.0.0".
  const char* appVersion;
  /// Writes to the engine log, from any thread: 0 information, 1 warning, 2 error.
  void (*log)(int level, const char* message);
};
