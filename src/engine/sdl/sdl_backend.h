#pragma once

#include <memory>
#include <string>

#include "engine/backend.h"

/// The back end with a window: a resizable SDL window, the mouse as touch 0 and fingers as the
/// touches after it, the keyboard for input fields, and the scene drawn each frame and shown at
/// the frame rate that the client asks for (or at the device's vertical sync). It opens the sound
/// device while it lives, keeps the screen saver off while the device must never sleep and
/// buzzes a haptic device, where there is one, for a vibration. On a renderer of the graphics card
/// the UI is drawn as textured quads by SDL's renderer; on SDL's software renderer the engine's
/// own canvas is faster, and is shown through one texture. Closing the window asks the client to
/// quit; minimising or hiding it, or the platform's move to the background, pauses the
/// application until it is shown again or back in the foreground. Made and used on the main
/// thread.
namespace Engine {

/// How the window draws the UI: chosen by its renderer, or fixed (for tests and measurements).
enum class SdlDrawing { Automatic, Geometry, Software };

class HOST_ONLY SdlBackend : public Backend {
 public:
  /// Opens the window; throws `InvalidOperationError` when there is no display to open it on.
  explicit SdlBackend(const std::string& title, int width = 1280, int height = 720,
                      SdlDrawing drawing = SdlDrawing::Automatic);
  ~SdlBackend() override;

  double Now() const override;
  void PollInput() override;
  void Draw() override;
  ScreenInfo Screen() const override;
  void SaveScreenshot(const std::string& file) override;
  bool QuitRequested() const override;
  bool Paused() const override;

  /// True when the UI is drawn as the renderer's geometry.
  bool DrawsGeometry() const;
  /// How many pictures the renderer holds uploaded.
  size_t UploadCount() const;

 private:
  struct Window;
  static void Vibrate(Window& w);
  static void ShowCanvas(Window& w);
  std::unique_ptr<Window> window_;
};

}  // namespace Engine
