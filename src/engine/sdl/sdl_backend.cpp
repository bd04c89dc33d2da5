/*
 * Runs the window's side of each frame. `PollInput` turns SDL's events into touches, text and the
 * quit and pause flags; `Draw` draws the UI, waits until the frame is due and presents it. The
 * state they share is in `Window`, where `lastShown` links them: `Draw` sets it, and `PollInput`
 * opens the sound device once it is no longer 0. Drawing goes through the quad renderer or the
 * canvas, a choice made once in the constructor.
 */
#include "engine/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>

#include "base/error.h"
#include "engine/audio/audio_device.h"
#include "engine/device/device.h"
#include "engine/input/frame_input.h"
#include "engine/input/input.h"
#include "engine/render/software_canvas.h"
#include "engine/screen.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_quad_renderer.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_scene.h"

namespace Engine {

struct SdlBackend::Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlQuadRenderer> quads;
  bool geometry = true;
  // Without geometry the canvas is drawn and shown through one streaming texture.
  SDL_Texture* texture = nullptr;
  // The size the texture was made for; `ShowCanvas` makes a new one when the canvas differs.
  int textureWidth = 0;
  int textureHeight = 0;
  SDL_Haptic* haptic = nullptr;
  // True once the haptic subsystem has started, so it is started once and the destructor quits it
  // once.
  bool hapticReady = false;
  Action vibrate;
  // The count last given to the renderer; -1 until `Draw` has given one.
  int vsync = -1;
  int width = 0;
  int height = 0;
  bool quit = false;
  // Kept apart from `background`, since each has its own events: restoring the window must not end
  // a pause that the platform asked for.
  bool hidden = false;
  bool background = false;
  // Performance counter value just after the last present, 0 before the first frame.
  Uint64 lastShown = 0;
  bool soundOpened = false;
  // The drawing without geometry, and of screenshots when the renderer cannot give its pixels.
  SoftwareCanvas canvas;

  // Window rows run from the top and the engine's from the bottom: in a window 720 high, y = 100
  // becomes 620.
  glm::vec2 FromWindow(float x, float y) const { return glm::vec2(x, height - y); }
};

SdlBackend::SdlBackend(const std::string& title, int width, int height, SdlDrawing drawing)
    : window_(std::make_unique<Window>()) {
  // The destructor does not run when a constructor throws, so each failure below first undoes the
  // steps before it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw InvalidOperationError(std::string("no display for a window: ") + SDL_GetError());
  }
  Window& w = *window_;
  w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_RESIZABLE);
  if (!w.window) {
    // Copied before the cleanup, whose own SDL calls may replace the error text.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw InvalidOperationError("cannot open a window: " + why);
  }
  w.renderer = SDL_CreateRenderer(w.window, -1, 0);
  // The first call lets SDL choose a driver; if that fails, its software renderer is asked for by
  // name.
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(w.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw InvalidOperationError("cannot draw in a window: " + why);
  }
  w.quads = std::make_unique<SdlQuadRenderer>(w.renderer);
  SDL_RendererInfo info;
  // A failed query counts as not accelerated, so `Automatic` then takes the canvas.
  const bool accelerated =
      SDL_GetRendererInfo(w.renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
  // SDL's own software renderer draws quads four times slower than the engine's canvas.
  w.geometry = drawing == SdlDrawing::Geometry || (drawing == SdlDrawing::Automatic && accelerated);
  // The system may grant another size than the one asked for.
  SDL_GetWindowSize(w.window, &w.width, &w.height);
  SDL_StartTextInput();
  // The reference stays good because `window_` keeps the `Window` at one address; the destructor
  // removes this same action before the `Window` goes.
  w.vibrate = Action([&w] { Vibrate(w); });
  Device::Vibrated.Add(w.vibrate);
  // The sound device opens once the first frame was shown (in `PollInput`): finding it can take
  // longer than everything else before that frame, and nothing is heard before it anyway.
}

SdlBackend::~SdlBackend() {
  ForgetFrameInput();
  UiScene::Forget();
  AudioOutput::SetDevice(nullptr);
  Window& w = *window_;
  Device::Vibrated.Remove(w.vibrate);
  if (w.haptic) SDL_HapticClose(w.haptic);
  if (w.hapticReady) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  SDL_EnableScreenSaver();
  SDL_StopTextInput();
  // The quads' uploads and the canvas texture belong to the renderer, so they go before it, and
  // the renderer before its window.
  w.quads.reset();
  if (w.texture) SDL_DestroyTexture(w.texture);
  SDL_DestroyRenderer(w.renderer);
  SDL_DestroyWindow(w.window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// A game controller's or other haptic device's short buzz, where there is one.
void SdlBackend::Vibrate(Window& w) {
  // The device is opened at the first vibration and kept. After a failure `haptic` is still null,
  // so the next vibration tries again.
  if (!w.haptic) {
    if (!w.hapticReady) w.hapticReady = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (!w.hapticReady || SDL_NumHaptics() < 1) return;
    w.haptic = SDL_HapticOpen(0);
    if (!w.haptic) return;
    if (SDL_HapticRumbleInit(w.haptic) != 0) {
      SDL_HapticClose(w.haptic);
      w.haptic = nullptr;
      return;
    }
  }
  // Strength 0.6 of 1, for 300 milliseconds.
  SDL_HapticRumblePlay(w.haptic, 0.6f, 300);
}

// Seconds from an arbitrary start, so only differences between two calls mean anything.
double SdlBackend::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

ScreenInfo SdlBackend::Screen() const {
  // 60 stands in when the display gives no refresh rate, which SDL reports as 0.
  ScreenInfo info{window_->width, window_->height, 60};
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_->window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    info.refreshRate = mode.refresh_rate;
  }
  return info;
}

bool SdlBackend::QuitRequested() const { return window_->quit; }

bool SdlBackend::Paused() const { return window_->hidden || window_->background; }

void SdlBackend::PollInput() {
  Window& w = *window_;
  // The first frame ends as soon as it is shown; the sound device opens as the second begins,
  // before anything in it can play.
  if (!w.soundOpened && w.lastShown != 0) {
    // Set before the attempt, so a machine without sound is not asked again every frame.
    w.soundOpened = true;
    AudioOutput::SetDevice(SdlAudioDevice::Open());
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        w.quit = true;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Kept to at least 1, so neither side of the window is ever taken as 0.
            w.width = std::max(event.window.data1, 1);
            w.height = std::max(event.window.data2, 1);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            w.hidden = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            w.hidden = false;
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        w.background = true;
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        w.background = false;
        break;
      case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches; without this test a finger would count
        // twice, as touch 0 and under its own id.
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::SetMousePosition(w.FromWindow(event.motion.x, event.motion.y));
        // Hovering only updates the mouse position; touch 0 moves only while the left button is
        // held.
        if (event.motion.state & SDL_BUTTON_LMASK) {
          Input::Move(0, w.FromWindow(event.motion.x, event.motion.y));
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
          break;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          Input::Press(0, w.FromWindow(event.button.x, event.button.y));
        } else {
          Input::Release(0, w.FromWindow(event.button.x, event.button.y));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Fingers follow the mouse's touch 0.
        const int id = static_cast<int>(event.tfinger.fingerId % 1000) + 1;
        // SDL gives finger positions as fractions of the window: x = 0.5 at a width of 1280 is
        // 640.
        const glm::vec2 at = w.FromWindow(event.tfinger.x * w.width, event.tfinger.y * w.height);
        if (event.type == SDL_FINGERDOWN) Input::Press(id, at);
        if (event.type == SDL_FINGERMOTION) Input::Move(id, at);
        if (event.type == SDL_FINGERUP) Input::Release(id, at);
        break;
      }
      case SDL_TEXTINPUT:
        InputField::Type(event.text.text);
        break;
      case SDL_KEYDOWN:
        // SDL repeats key-down events while a key is held, so holding backspace goes on deleting.
        if (event.key.keysym.sym == SDLK_BACKSPACE) InputField::DeleteBack();
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
          InputField::Submit();
        }
        break;
      default:
        break;
    }
  }
  // Comes after the loop, when the queue has been emptied into the calls above.
  DeliverFrameInput();
}

void SdlBackend::ShowCanvas(Window& w) {
  UiScene::Draw(w.canvas);
  if (!w.texture || w.textureWidth != w.canvas.Width() || w.textureHeight != w.canvas.Height()) {
    if (w.texture) SDL_DestroyTexture(w.texture);
    // If this fails the texture stays null, nothing is copied in this frame, and the next frame
    // tries again.
    w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  w.canvas.Width(), w.canvas.Height());
    w.textureWidth = w.canvas.Width();
    w.textureHeight = w.canvas.Height();
  }
  if (w.texture) {
    // The last argument is the length of a row in bytes, at 4 bytes a pixel.
    SDL_UpdateTexture(w.texture, nullptr, w.canvas.Pixels().data(), w.canvas.Width() * 4);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
  }
}

void SdlBackend::Draw() {
  Window& w = *window_;
  // The device's wishes are read each frame, as scripts change them at any time.
  if (Device::SleepTimeout() == Device::kNeverSleep) {
    if (SDL_IsScreenSaverEnabled()) SDL_DisableScreenSaver();
  } else if (!SDL_IsScreenSaverEnabled()) {
    SDL_EnableScreenSaver();
  }
  const int vsync = Device::VSyncCount();
  if (vsync != w.vsync) {
    // The renderer's sync is only on or off; a count above 1 takes effect through the pacing
    // below.
    SDL_RenderSetVSync(w.renderer, vsync > 0 ? 1 : 0);
    w.vsync = vsync;
  }
  if (w.geometry) {
    UiScene::Draw(*w.quads);
  } else {
    ShowCanvas(w);
  }
  // Frames are paced to the asked rate, or to every `vsync`th refresh; a slow frame is not made
  // up for. A renderer that waits for the refresh itself waits less than that.
  const int rate =
      vsync > 0 ? std::max(Screen().refreshRate / vsync, 1) : Screen::TargetFrameRate();
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  // Counter ticks per frame. The lower clamp prevents a division by zero when the asked rate is 0
  // or negative.
  const Uint64 frame = frequency / static_cast<Uint64>(std::clamp(rate, 1, 1000));
  const Uint64 now = SDL_GetPerformanceCounter();
  if (w.lastShown != 0 && now - w.lastShown < frame) {
    // With 1,000,000 ticks a second at 60 frames a frame is 16,666 ticks; if 10,000 have passed,
    // the remaining 6,666 give a delay of 6 ms, rounded down.
    SDL_Delay(static_cast<Uint32>((frame - (now - w.lastShown)) * 1000 / frequency));
  }
  SDL_RenderPresent(w.renderer);
  // After the present, so an upload drawn in this frame is not destroyed before the frame is
  // shown.
  w.quads->EndFrame();
  // Read after the present, so any wait for the refresh inside it is not counted towards the next
  // frame.
  w.lastShown = SDL_GetPerformanceCounter();
}

void SdlBackend::SaveScreenshot(const std::string& file) {
  Window& w = *window_;
  if (!w.geometry) {
    UiScene::Draw(w.canvas);
    w.canvas.Snapshot()->SavePng(file);
    return;
  }
  // What the window would show: drawn by its renderer and read back before it is presented.
  UiScene::Draw(*w.quads);
  // The size is read after the drawing above, and widened before the multiplication so that it is
  // not done in `int`.
  std::vector<std::uint32_t> pixels(static_cast<size_t>(w.quads->Width()) * w.quads->Height());
  if (!pixels.empty() && SDL_RenderReadPixels(w.renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                              pixels.data(), w.quads->Width() * 4) == 0) {
    New<Texture>(w.quads->Width(), w.quads->Height(), std::move(pixels))->SavePng(file);
    return;
  }
  // Reached when there are no pixels to read or the reading fails; the canvas then draws the scene
  // anew.
  UiScene::Draw(w.canvas);
  w.canvas.Snapshot()->SavePng(file);
}

bool SdlBackend::DrawsGeometry() const { return window_->geometry; }

size_t SdlBackend::UploadCount() const {
  return static_cast<size_t>(window_->quads->UploadCount());
}

}  // namespace Engine
