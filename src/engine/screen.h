#pragma once

/// The screen as the back end reports it, and the frame rate that the client asks for. Main thread.
namespace Engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static int RefreshRate();

  /// Frames per second to aim at; 60 until set. A back end without a display ignores it.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace Engine
