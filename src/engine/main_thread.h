#pragma once

#include "base/callback.h"

/// Hands work from any thread to the engine's main thread. What is posted runs at the start of the
/// next frame, after input and before the components' steps, in the order it was posted; a failure
/// is logged and the next action still runs.
namespace Engine {

class MainThread {
 public:
  static void Post(Action action);

  /// True on the thread that started the engine.
  static bool IsCurrent();

 private:
  friend class Loop;
  static void MarkCurrent();
  static void RunPosted();
  static void Clear();
};

}  // namespace Engine
