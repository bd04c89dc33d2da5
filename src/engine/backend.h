#pragma once

#include <string>

#include "base/error.h"
#include "reflect/annotations.h"

/// The narrow interface between the engine and what it runs on: a clock, input, the screen and
/// drawing. Each back end lives in a sibling folder (headless/, sdl/); the loop owns the one in use
/// and calls it on the main thread only.
namespace Engine {

/// The size and refresh rate of the screen the client draws on.
struct ScreenInfo {
  int width = 1280;
  int height = 720;
  int refreshRate = 60;
};

class HOST_ONLY Backend {
 public:
  virtual ~Backend() = default;

  /// Seconds on a clock that never goes back; only differences count.
  virtual double Now() const = 0;

  /// Gathers the input that arrived since the last frame.
  virtual void PollInput() = 0;

  /// Draws the scene as it stands at the end of the frame.
  virtual void Draw() = 0;

  virtual ScreenInfo Screen() const = 0;

  /// Draws the scene as it stands now and writes it to a PNG file. A back end that cannot throws
  /// `InvalidOperationError`.
  virtual void SaveScreenshot(const std::string& file);

  /// True once the player asked to close the client (a window's close button).
  virtual bool QuitRequested() const { return false; }

  /// True while the application is in the background: its window minimised or hidden, or sent
  /// there by the platform.
  virtual bool Paused() const { return false; }
};

inline void Backend::SaveScreenshot(const std::string&) {
  throw InvalidOperationError("this back end takes no screenshots");
}

}  // namespace Engine
