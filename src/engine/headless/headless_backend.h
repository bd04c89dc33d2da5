#pragma once

#include "engine/backend.h"

/// The back end with no display, for tests, the test driver and machines without a screen. Its
/// clock moves only when told to, so whoever steps it decides every frame's time. It draws nothing
/// and reads no input; the screen is whatever was set.
namespace Engine {

class HOST_ONLY HeadlessBackend : public Backend {
 public:
  double Now() const override { return clock_; }
  void PollInput() override {}
  void Draw() override { ++framesDrawn_; }
  ScreenInfo Screen() const override { return screen_; }

  void SetScreen(ScreenInfo screen) { screen_ = screen; }
  void Advance(double seconds) { clock_ += seconds; }

  /// Runs `frames` frames of the engine, each `seconds` after the one before.
  void Step(int frames = 1, double seconds = 1.0 / 60);

  int FramesDrawn() const { return framesDrawn_; }

 private:
  double clock_ = 0;
  ScreenInfo screen_;
  int framesDrawn_ = 0;
};

}  // namespace Engine
