#pragma once

#include <memory>
#include <string>

#include "engine/backend.h"

/// The back end with a window: a resizable SDL window, the mouse as touch 0 and fingers as the
/// touches after it, the keyboard for input fields, and the scene drawn each frame and shown at
/// the frame rate that the client asks for. Closing the window asks the client to quit. Made and
/// used on the main thread.
namespace Engine {

class HOST_ONLY SdlBackend : public Backend {
 public:
  /// Opens the window; throws `InvalidOperationError` when there is no display to open it on.
  explicit SdlBackend(const std::string& title, int width = 1280, int height = 720);
  ~SdlBackend() override;

  double Now() const override;
  void PollInput() override;
  void Draw() override;
  ScreenInfo Screen() const override;
  void SaveScreenshot(const std::string& file) override;
  bool QuitRequested() const override;

 private:
  struct Window;
  std::unique_ptr<Window> window_;
};

}  // namespace Engine
