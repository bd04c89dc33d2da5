#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/event_system.h"
#include "engine/loop.h"
#include "engine/scene/scene_object.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

// SDL's dummy display gives a window with no screen behind it.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto backend = std::make_unique<SdlBackend>("farm", 320, 200);
    backend_ = backend.get();
    Loop::Start(std::move(backend));
  }
  void TearDown() override { Loop::Stop(); }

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

}  // namespace
}  // namespace Engine
