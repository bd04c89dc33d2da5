/*
 * Lays out the start screen with its longest texts, both alerts and the login group at once, then
 * measures it on several phone shapes. The screen size and safe-area insets are set before the
 * screen is placed, and frames run before anything is measured. Boxes are compared in screen
 * pixels for position and overlap, while labels are checked by comparing their preferred size with
 * their rectangle. A screenshot is saved on request.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "start_screen_fixture.h"

namespace {

// One phone: screen size and the safe-area insets at its left and right edge, in pixels. The name
// ends up in the test's name and in the screenshot's file name.
struct Shape {
  const char* name;
  int width;
  int height;
  int left;
  int right;
};

constexpr const char* kView = "/UI/Canvas/GameCanvas/LoginLoadingView";

// The start screen with its login group and both alerts on phones of three shapes: every
// control lies on the screen and inside the safe area, and no label is wider than its place.
class StartScreenLayoutTest : public StartScreenTest, public testing::WithParamInterface<Shape> {
 protected:
  // Lower-left and upper-right corners in screen pixels.
  static glm::vec4 Bounds(const std::string& path) {
    // x and y hold the lower-left corner, z and w the upper-right one. A missing object records a
    // failure and yields a zero box, so the caller goes on to its other paths without using a null
    // reference.
    const Ref<Engine::SceneObject> object = Find(path);
    EXPECT_TRUE(object) << path;
    if (!object) return {};
    const auto corners = object->GetTransform().As<Engine::UiRect>()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  }
};

TEST_P(StartScreenLayoutTest, KeepsEveryControlOnTheScreenAndEveryLabelInItsPlace) {
  const Shape shape = GetParam();
  // Shape and insets come before Place, so the screen is built for this phone from the start.
  backend_->SetScreen({shape.width, shape.height, 60});
  Engine::Device::SetSafeAreaInsets(shape.left, 0, shape.right, 0);
  Place();
  // The alert's button has to exist before its label and box can be measured.
  ASSERT_TRUE(Until([&] { return Find(std::string(kCommon) + "/PopBG/ConfirmBtn"); }));
  // The longest line the screen shows, the network-blocked one.
  screen_->ShowMessage(
      "网络阻塞，自动重试中，您可以：1.等待30秒  2.切换网络  3. 关游戏重进 4.等待下次更新修复");
  screen_->ChangeProgress(0.4f);
  screen_->ShowUpdateAlertView(
      "获取到新版本更新:1.0.1.0,需要的下载大小是:36.00M\n更新后可体验新的作物与装饰", "更新",
      nullptr, "取消", nullptr);
  Step(3);
  // The group is shown by hand, without a sign-in, and the following frame lets it take its place
  // before the measuring.
  view_->FindChild("UICanvas/LoginGroup")->SetActive(true);
  Step();

  // The larger inset is applied to both sides. For the cutout phone, with 96 and 0, a box must
  // start at 95.5 or more and end at 2304.5 or less of 2400; the half pixel allows for rounding.
  const float inset = static_cast<float>(std::max(shape.left, shape.right));
  const std::string ui = std::string(kView) + "/UICanvas";
  const std::string links = ui + "/LoginGroup/Policy/";
  for (const std::string& path :
       {ui + "/BottomLeft/AgeTips", ui + "/LoadingGroup/ProgressBar", ui + "/LogT",
        ui + "/LoginGroup/LoginBtn", links + "btnProtocol", links + "btnPolicy",
        links + "btnChildPolicy", links + "btnThirdShare", std::string(kCommon) + "/PopBG",
        std::string(kUpdate) + "/PopBG"}) {
    const glm::vec4 box = Bounds(path);
    EXPECT_GE(box.x, inset - 0.5f) << path;
    EXPECT_LE(box.z, static_cast<float>(shape.width) - inset + 0.5f) << path;
    EXPECT_GE(box.y, -0.5f) << path;
    EXPECT_LE(box.w, static_cast<float>(shape.height) + 0.5f) << path;
  }
  // Nothing at the bottom of the screen covers a neighbour.
  const auto overlap = [](glm::vec4 a, glm::vec4 b) {
    // The comparisons are strict, so boxes that merely share an edge do not count as overlapping.
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
  };
  const std::string age = ui + "/BottomLeft/AgeTips";
  for (const std::string& other : {ui + "/LoginGroup/Policy", ui + "/LoadingGroup/ProgressBar",
                                   ui + "/LogT", ui + "/LoginGroup/LoginBtn"}) {
    EXPECT_FALSE(overlap(Bounds(age), Bounds(other))) << other;
  }
  const std::vector<std::string> row = {"btnProtocol", "btnPolicy", "btnChildPolicy",
                                        "btnThirdShare"};
  // Starts at 1 to compare each link with the one before it in the row.
  for (size_t i = 1; i < row.size(); ++i) {
    EXPECT_FALSE(overlap(Bounds(links + row[i - 1]), Bounds(links + row[i]))) << row[i];
  }
  EXPECT_FALSE(overlap(Bounds(ui + "/LoginGroup/LoginBtn"), Bounds(ui + "/LoginGroup/Policy")));
  // Labels of one line fit their width; message texts fit their box.
  for (const std::string& path :
       {ui + "/LoginGroup/LoginBtn/messageT", links + "btnProtocol/Label",
        links + "btnPolicy/Label", links + "btnChildPolicy/Label", links + "btnThirdShare/Label",
        ui + "/BottomLeft/AgeTips/Tips", std::string(kCommon) + "/PopBG/ConfirmBtn/messageT",
        std::string(kUpdate) + "/PopBG/CancelBtn/messageT"}) {
    // Stops the test here, because the lines below use the object without a further check.
    ASSERT_TRUE(Find(path)) << path;
    const Ref<Engine::Text> label = Find(path)->GetComponent<Engine::Text>();
    const glm::vec2 size = Find(path)->GetTransform().As<Engine::UiRect>()->Size();
    EXPECT_LE(label->get_preferredWidth(), size.x) << path;
  }
  // These texts may wrap, so their height is what must fit, not their width.
  for (const std::string& path : {ui + "/LogT", std::string(kCommon) + "/PopBG/MessageT",
                                  std::string(kUpdate) + "/PopBG/MessageT"}) {
    ASSERT_TRUE(Find(path)) << path;
    const Ref<Engine::Text> label = Find(path)->GetComponent<Engine::Text>();
    EXPECT_LE(label->get_preferredHeight(),
              Find(path)->GetTransform().As<Engine::UiRect>()->Size().y)
        << path;
  }
  if (const char* folder = std::getenv("FARM_SHOTS")) {
    backend_->SaveScreenshot(std::string(folder) + "/start_screen_" + shape.name + ".png");
  }
}

// The generator names each instance after its shape. GoogleTest accepts only letters, digits and
// underscores there, and names must be unique.
INSTANTIATE_TEST_SUITE_P(Phones, StartScreenLayoutTest,
                         testing::Values(Shape{"wide_16x9", 1280, 720, 0, 0},
                                         Shape{"cutout_20x9", 2400, 1080, 96, 0},
                                         Shape{"tablet_4x3", 1024, 768, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
