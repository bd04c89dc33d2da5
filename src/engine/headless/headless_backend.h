#pragma once

#include <string>

#include "engine/backend.h"
#include "engine/render/software_canvas.h"

/// The back end with no display, for tests, the test driver and machines without a screen. Its
/// clock moves only when told to, so whoever steps it decides every frame's time. Input comes from
/// whoever hands it to `Input`; it draws nothing until a screenshot is asked for, and then draws
/// in software at the screen's size. The screen is whatever was set.
namespace Engine {

class HOST_ONLY HeadlessBackend : public Backend {
 public:
  HeadlessBackend() = default;
  ~HeadlessBackend() override;

  double Now() const override { return clock_; }
  void PollInput() override;
  void Draw() override;
  ScreenInfo Screen() const override { return screen_; }
  void SaveScreenshot(const std::string& file) override;

  bool Paused() const override { return paused_; }

  void SetScreen(ScreenInfo screen) { screen_ = screen; }
  /// Sends the application to the background or brings it back; the loop follows after the next
  /// frame.
  void SetPaused(bool paused) { paused_ = paused; }
  void Advance(double seconds) { clock_ += seconds; }

  /// Runs `frames` frames of the engine, each `seconds` after the one before.
  void Step(int frames = 1, double seconds = 1.0 / 60);

  /// The scene as it stands now, drawn at the screen's size.
  Ref<Texture> Capture();

  int FramesDrawn() const { return framesDrawn_; }

 private:
  double clock_ = 0;
  ScreenInfo screen_;
  int framesDrawn_ = 0;
  bool paused_ = false;
  SoftwareCanvas canvas_;
};

}  // namespace Engine
