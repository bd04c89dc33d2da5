/*
 * Builds the UI root on several simulated screens and checks where its parts end up in screen
 * pixels. Each shape sets the screen size and safe-area insets first, then the camera and UI root
 * are instantiated, the canvas is inset, and a toast and the loading overlay are shown. After some
 * frames the world corners of each part are compared with the screen and the safe area.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/facade/farm_application.h"
#include "core/services/module_manager.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/screen_cut_out_manager.h"
#include "game/ui/show_loading_controller.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace {

// One simulated phone: its size and side insets in pixels, and the cut expected from the manager.
// The cut is in canvas units: 96 pixels on the 1080-high screens come out as 64, so a unit covers
// 1.5 pixels there.
struct Shape {
  const char* name;
  int width;
  int height;
  int left;
  int right;
  int cut;
};

// The UI root on phones of three shapes: the safe-area inset, and a toast and a tip that stay on
// the screen and inside the safe area.
class ScreenLayoutTest : public EngineTest, public testing::WithParamInterface<Shape> {
 protected:
  void TearDown() override {
    // The insets belong to the device and not to this fixture, so they are cleared for the tests
    // that follow.
    Engine::Device::SetSafeAreaInsets(0, 0, 0, 0);
    EngineTest::TearDown();
  }

  // Lower-left and upper-right corners in screen pixels.
  static glm::vec4 Bounds(const std::string& path) {
    const Ref<Engine::SceneObject> object = Engine::SceneObject::Find(path);
    EXPECT_TRUE(object) << path;
    const auto corners = object->GetComponent<Engine::UiRect>()->GetWorldCorners();
    // So x is the left edge, y the bottom, z the right and w the top.
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  }
};

TEST_P(ScreenLayoutTest, InsetsTheCanvasAndKeepsToastsAndTipsOnTheScreen) {
  const Shape shape = GetParam();
  // Screen and insets come before the UI root, so that it is laid out for this shape from its
  // first frame.
  backend_->SetScreen({shape.width, shape.height, 60});
  Engine::Device::SetSafeAreaInsets(shape.left, 0, shape.right, 0);
  Engine::Resources::Load<Engine::Template>("UI/MainCamera")->Instantiate();
  Engine::Resources::Load<Engine::Template>("UI/UIRoot")->Instantiate();
  Step();

  const Ref<ScreenCutOutManager> cutOut = ScreenCutOutManager::One();
  EXPECT_EQ(cutOut->cut, shape.cut);
  cutOut->CutOutCanvas(Engine::SceneObject::Find("/UI/Canvas/GameCanvas")->GetTransform());
  FarmApplication::One()->ShowBubbleMessage("收获了 12 个南瓜，仓库还剩 30 格", 0);
  const Ref<ShowLoadingController> overlay =
      ModuleManager::One()->getModule<ShowLoadingController>();
  overlay->ShowLoading(true);
  Step(30, 0.02);
  const float safeLeft = static_cast<float>(shape.left);
  const float safeRight = static_cast<float>(shape.width - shape.right);
  // The inset is the same on both sides, whichever side the cut-out is on.
  const float inset = static_cast<float>(std::max(shape.left, shape.right));
  const glm::vec4 game = Bounds("/UI/Canvas/GameCanvas");
  EXPECT_NEAR(game.x, inset, 1.0f);
  EXPECT_NEAR(game.z, static_cast<float>(shape.width) - inset, 1.0f);
  for (const char* path :
       {"/UI/Canvas/TipsCanvas/ShowBubbleMessage", "/UI/Canvas/Loading/loading"}) {
    const glm::vec4 box = Bounds(path);
    EXPECT_GE(box.x, safeLeft) << path;
    EXPECT_LE(box.z, safeRight) << path;
    EXPECT_GE(box.y, 0) << path;
    EXPECT_LE(box.w, shape.height) << path;
  }
  // Pictures are written only when the variable names a folder. The checks above do not end the
  // test, so a failing layout is saved too.
  if (const char* folder = std::getenv("UIKIT_SHOTS")) {
    backend_->SaveScreenshot(std::string(folder) + "/" + shape.name + ".png");
  }
}

// The shape's name becomes part of the test name, where only letters, digits and underscores are
// allowed, and it also names the screenshot.
INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayoutTest,
                         testing::Values(Shape{"wide_16x9", 1280, 720, 0, 0, 0},
                                         Shape{"cutout_left_20x9", 2400, 1080, 96, 0, 64},
                                         Shape{"cutout_right_20x9", 2400, 1080, 0, 96, 64},
                                         Shape{"tablet_4x3", 1024, 768, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
