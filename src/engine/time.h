#pragma once

#include <cstdint>

/// The engine's clock, read on the main thread. Every value comes from the back end's clock at the
/// start of a frame, so a test that steps the headless back end decides them all. Game time and
/// the scaled delta stop while the time scale is 0 (a paused game); the unscaled ones go on.
namespace Engine {

class Time {
 public:
  /// Seconds of game time that this frame covers: the unscaled delta times the time scale.
  static float DeltaTime();
  static float UnscaledDeltaTime();

  /// Seconds of game time since the engine started.
  static double GameTime();
  /// Seconds since the engine started, whatever the time scale.
  static double UnscaledTime();

  static float TimeScale();
  /// Negative scales count as 0.
  static void SetTimeScale(float scale);

  /// The number of the frame that is running: 1 in the first frame, 0 before it.
  static std::int64_t FrameCount();

  /// The frames per second the back end aims at; see `Screen`.
  static int TargetFrameRate();

 private:
  friend class Loop;
  static void Reset(double now);
  static void BeginFrame(double now);
};

}  // namespace Engine
