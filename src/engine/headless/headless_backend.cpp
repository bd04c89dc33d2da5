#include "engine/headless/headless_backend.h"

#include "engine/input/frame_input.h"
#include "engine/loop.h"
#include "engine/ui/ui_scene.h"

namespace Engine {

HeadlessBackend::~HeadlessBackend() {
  ForgetFrameInput();
  UiScene::Forget();
}

void HeadlessBackend::Step(int frames, double seconds) {
  for (int frame = 0; frame < frames; ++frame) {
    Advance(seconds);
    Loop::RunFrame();
  }
}

void HeadlessBackend::PollInput() { DeliverFrameInput(); }

void HeadlessBackend::Draw() {
  // Nothing is drawn, but rectangles follow the screen as they would on a display.
  UiScene::Layout();
  ++framesDrawn_;
}

Ref<Texture> HeadlessBackend::Capture() {
  UiScene::Draw(canvas_);
  return canvas_.Snapshot();
}

void HeadlessBackend::SaveScreenshot(const std::string& file) { Capture()->SavePng(file); }

}  // namespace Engine
