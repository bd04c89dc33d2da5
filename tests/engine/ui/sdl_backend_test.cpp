#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/device/device.h"
#include "engine/input/event_system.h"
#include "engine/loop.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scene.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

// SDL's dummy display gives a window with no screen behind it.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = std::make_unique<SdlBackend>("farm", 320, 200, Drawing());
    backend_ = backend.get();
    Loop::Start(std::move(backend));
  }
  virtual SdlDrawing Drawing() const { return SdlDrawing::Automatic; }

  void TearDown() override {
    Loop::Stop();
    Device::Reset();
  }

  static void Push(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  SdlBackend* backend_ = nullptr;
};

TEST_F(SdlBackendTest, DrawsTakesTheMouseAsTouchZeroAndQuitsWhenClosed) {
  EXPECT_EQ(Screen::Width(), 320);
  EXPECT_EQ(Screen::Height(), 200);
  SceneObject::Create("Events")->AddComponent<EventSystem>();
  const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  const Ref<SceneObject> corner = SceneObject::Create("Corner", canvas.Get());
  const Ref<UiRect> rect = corner->AddComponent<UiRect>();
  rect->set_anchorMin({0, 1});
  rect->set_anchorMax({0, 1});
  rect->set_pivot({0, 1});
  rect->set_sizeDelta({50, 40});
  corner->AddComponent<Image>()->color = {1, 0, 0, 1};
  int clicks = 0;
  corner->AddComponent<Button>()->onClick->AddListener([&] { ++clicks; });
  Loop::RunFrame();

  // The window's top left is the canvas's upper-left corner.
  Push(SDL_MOUSEBUTTONDOWN, 10, 10);
  Loop::RunFrame();
  Push(SDL_MOUSEBUTTONUP, 10, 10);
  Loop::RunFrame();
  EXPECT_EQ(clicks, 1);

  TempFolder folder;
  const std::string file = folder.Path() + "/shot.png";
  backend_->SaveScreenshot(file);
  const Ref<Texture> shot = Texture::Load(file);
  EXPECT_EQ(shot->GetPixel(5, 5), glm::vec4(1, 0, 0, 1));
  EXPECT_NE(shot->GetPixel(100, 100), glm::vec4(1, 0, 0, 1));

  EXPECT_FALSE(backend_->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Loop::RunFrame();
  EXPECT_TRUE(backend_->QuitRequested());
}

// A minimised or hidden window and the platform's background each pause the application; it
// resumes once neither holds.
TEST_F(SdlBackendTest, AMinimisedOrHiddenWindowAndTheBackgroundPauseTheApplication) {
  const auto window = [](Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    return event;
  };
  const auto app = [](Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
  };
  const struct {
    std::vector<SDL_Event> events;
    bool paused;
  } steps[] = {
      {{window(SDL_WINDOWEVENT_MINIMIZED)}, true},
      {{window(SDL_WINDOWEVENT_RESTORED)}, false},
      {{window(SDL_WINDOWEVENT_HIDDEN)}, true},
      {{window(SDL_WINDOWEVENT_SHOWN)}, false},
      {{app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND)}, true},
      {{window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)}, true},
      {{app(SDL_APP_WILLENTERFOREGROUND), app(SDL_APP_DIDENTERFOREGROUND)}, false},
  };
  for (const auto& step : steps) {
    for (SDL_Event event : step.events) SDL_PushEvent(&event);
    Loop::RunFrame();
    EXPECT_EQ(backend_->Paused(), step.paused) << &step - steps;
  }
}

Ref<SceneObject> Element(const Ref<SceneObject>& parent, glm::vec2 at, glm::vec2 size) {
  const Ref<SceneObject> object = SceneObject::Create("Element", parent.Get());
  const Ref<UiRect> rect = object->AddComponent<UiRect>();
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return object;
}

// The renderer's quads show what the software canvas shows: sprites the right way up, blending,
// and a mask's clip.
// SDL's software renderer is all there is on the dummy display; it draws geometry too.
class SdlGeometryTest : public SdlBackendTest {
  SdlDrawing Drawing() const override { return SdlDrawing::Geometry; }
};

TEST_F(SdlBackendTest, DrawsWithTheEnginesCanvasOnSdlsSoftwareRenderer) {
  EXPECT_FALSE(backend_->DrawsGeometry());
}

TEST_F(SdlGeometryTest, TheRendererDrawsWhatTheSoftwareCanvasDraws) {
  const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Element(canvas, {0, 0}, {320, 200})->AddComponent<Image>()->color = {1, 0, 0, 1};
  // Top half green, bottom half blue, half transparent. (SDL's software renderer samples a
  // texture of two rows from its first row only; pictures are larger than that.)
  Bytes rgba;
  for (int i = 0; i < 64; ++i) {
    for (const unsigned char byte : {0, i < 32 ? 255 : 0, i < 32 ? 0 : 255, 128})
      rgba.push_back(byte);
  }
  Element(canvas, {-80, 0}, {100, 100})->AddComponent<Image>()->sprite =
      Sprite::FromPixels(8, 8, rgba, "halves");
  const Ref<SceneObject> window = Element(canvas, {80, 0}, {40, 40});
  window->AddComponent<Image>()->color = {1, 1, 1, 1};
  window->AddComponent<Mask>()->showMaskGraphic = false;
  Element(window, {0, 0}, {120, 120})->AddComponent<Image>()->color = {1, 1, 0, 1};
  Loop::RunFrame();
  Loop::RunFrame();
  EXPECT_EQ(backend_->UploadCount(), 2u);

  TempFolder folder;
  backend_->SaveScreenshot(folder.Path() + "/window.png");
  const Ref<Texture> window_shot = Texture::Load(folder.Path() + "/window.png");
  SoftwareCanvas pixels;
  UiScene::Draw(pixels);
  const Ref<Texture> software = pixels.Snapshot();
  for (const glm::ivec2 at : {glm::ivec2(80, 70), glm::ivec2(80, 130), glm::ivec2(240, 100),
                              glm::ivec2(240, 60), glm::ivec2(300, 10)}) {
    const glm::vec4 a = window_shot->GetPixel(at.x, at.y);
    const glm::vec4 b = software->GetPixel(at.x, at.y);
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a[c], b[c], 2.5 / 255) << at.x << "," << at.y;
  }
  EXPECT_NEAR(window_shot->GetPixel(80, 70).g, 0.5, 0.02);   // green over red, at the top
  EXPECT_NEAR(window_shot->GetPixel(80, 130).b, 0.5, 0.02);  // blue over red, at the bottom
  EXPECT_EQ(window_shot->GetPixel(240, 100), glm::vec4(1, 1, 0, 1));  // inside the mask
  EXPECT_EQ(window_shot->GetPixel(240, 60), glm::vec4(1, 0, 0, 1));   // clipped away
}

// A video shows a new texture each frame; the upload of the one before goes with it, and one that
// is still held stays while frames draw it.
TEST_F(SdlGeometryTest, LetsGoOfAnUploadOnceItsTextureIsGone) {
  const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  const Ref<Image> still = Element(canvas, {-80, 0}, {100, 100})->AddComponent<Image>();
  still->sprite = Sprite::FromPixels(4, 4, Bytes(64, 255), "still");
  const Ref<Image> video = Element(canvas, {80, 0}, {100, 100})->AddComponent<Image>();
  for (int frame = 0; frame < 5; ++frame) {
    video->sprite = Sprite::FromPixels(4, 4, Bytes(64, static_cast<unsigned char>(frame)), "video");
    Loop::RunFrame();
    EXPECT_EQ(backend_->UploadCount(), 2u) << frame;
  }
  video->sprite = nullptr;
  Loop::RunFrame();
  EXPECT_EQ(backend_->UploadCount(), 2u);  // the still, and the white of a plain colour
}

// Once the display holds a picture decoded from a file, the texture lets its pixels go and decodes
// them again, the same, when something reads them; pixels made in memory cannot be made again and
// stay.
TEST_F(SdlGeometryTest, APictureFromAFileLetsItsPixelsGoOnceTheDisplayHoldsThem) {
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
      R"(<rect width="16" height="8" fill="#00ff00"/><rect y="8" width="16" height="8" )"
      R"(fill="#0000ff" fill-opacity="0.5"/></svg>)";
  const Ref<Texture> picture = Texture::Decode("halves.svg", Bytes(svg.begin(), svg.end()));
  const std::vector<std::uint32_t> decoded = *picture->Pixels();
  const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Element(canvas, {-80, 0}, {100, 100})->AddComponent<Image>()->sprite =
      Sprite::Create(picture, "halves");
  const Ref<Image> made = Element(canvas, {80, 0}, {100, 100})->AddComponent<Image>();
  made->sprite = Sprite::FromPixels(4, 4, Bytes(64, 200), "made");
  Loop::RunFrame();
  EXPECT_FALSE(picture->HoldsPixels());
  EXPECT_TRUE(made->sprite->GetTexture()->HoldsPixels());

  TempFolder folder;
  backend_->SaveScreenshot(folder.Path() + "/window.png");
  EXPECT_FALSE(picture->HoldsPixels());  // the display's pixels are read, not the texture's
  EXPECT_NEAR(Texture::Load(folder.Path() + "/window.png")->GetPixel(80, 70).g, 1.0, 0.02);
  EXPECT_EQ(*picture->Pixels(), decoded);
  EXPECT_TRUE(picture->HoldsPixels());
}

TEST_F(SdlBackendTest, FollowsTheDevicesSleepAndVibratesWithoutAVibrator) {
  Device::SetSleepTimeout(Device::kNeverSleep);
  Loop::RunFrame();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  Device::SetSleepTimeout(Device::kSystemSetting);
  Device::SetVSyncCount(0);
  Device::Vibrate();
  Loop::RunFrame();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
}  // namespace Engine
