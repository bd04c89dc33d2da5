/*
 * Checks how rectangles follow their parents, how clicks find buttons, when text is laid out, how
 * images are filled, and which picture files are accepted. The UI tests make their own canvas and
 * look at the outcome through positions, click counters, the layout counter or a captured picture.
 * The picture tests need no engine fixture: they write files into a temporary folder and load them
 * through Texture. Screen positions assume the centre at (640, 360).
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "base/error.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

class UiTest : public EngineTest {
 protected:
  // The method hides the component's name inside this class, which is why the type is spelled
  // Engine::Canvas.
  Ref<SceneObject> Canvas() {
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    return canvas;
  }

  // Adds the rectangle to an object that already exists, so the caller keeps the object for
  // further components.
  static Ref<UiRect> Element(const Ref<SceneObject>& object, glm::vec2 size) {
    const Ref<UiRect> rect = object->AddComponent<UiRect>();
    rect->set_sizeDelta(size);
    return rect;
  }
};

TEST_F(UiTest, AnchoredPositionsStayWhenTheParentIsResized) {
  const Ref<SceneObject> parent = SceneObject::Create("Parent");
  const Ref<UiRect> parentRect = Element(parent, {200, 100});
  const Ref<UiRect> corner = Element(SceneObject::Create("Corner", parent.Get()), {20, 10});
  // Both anchors at (1, 1) tie the child to the parent's top right corner, which is (100, 50) from
  // the centre of a 200 by 100 parent; 5 in from there is (95, 45).
  corner->set_anchorMin({1, 1});
  corner->set_anchorMax({1, 1});
  corner->set_anchoredPosition({-5, -5});
  EXPECT_EQ(corner->LocalPosition(), glm::vec3(95, 45, 0));

  // The corner moves to (200, 150). The anchored position is the value that is kept, and the local
  // position is worked out from it: 200 - 5 = 195 and 150 - 5 = 145.
  parentRect->set_sizeDelta({400, 300});
  EXPECT_EQ(corner->get_anchoredPosition(), glm::vec2(-5, -5));
  EXPECT_EQ(corner->LocalPosition(), glm::vec3(195, 145, 0));

  // A loader may set a rectangle up before it attaches it.
  const Ref<UiRect> fill = New<UiRect>();
  // These setters run while the rectangle has no owner and no parent, so they may not depend on
  // either.
  fill->set_anchorMin({0, 0});
  fill->set_anchorMax({1, 1});
  fill->set_sizeDelta({0, 0});
  SceneObject::Create("Fill", parent.Get())->Attach(fill);
  fill->set_offsetMin({10, 0});
  fill->set_offsetMax({-10, 0});
  // Stretched anchors with no size of its own give the parent's 400 by 300, and the offsets take
  // 10 from the left and 10 from the right.
  EXPECT_EQ(fill->Size(), glm::vec2(380, 300));
}

TEST_F(UiTest, AClickReachesTheTopmostButtonAndAHandlerMayDestroyIt) {
  SceneObject::Create("Events")->AddComponent<EventSystem>();
  const Ref<SceneObject> canvas = Canvas();
  const Ref<SceneObject> under = SceneObject::Create("Under", canvas.Get());
  Element(under, {400, 400});
  under->AddComponent<Image>();
  int underClicks = 0;
  under->AddComponent<Button>()->onClick->AddListener([&] { ++underClicks; });
  // Created after Under and so drawn above it; at the centre the two overlap.
  const Ref<SceneObject> over = SceneObject::Create("Over", canvas.Get());
  Element(over, {100, 100});
  over->AddComponent<Image>();
  int overClicks = 0;
  // The handler destroys the object that holds the button being clicked, so the click has to be
  // finished without leaning on that object.
  over->AddComponent<Button>()->onClick->AddListener([&] {
    ++overClicks;
    over->Destroy();
  });
  Step();

  const glm::vec2 centre(640, 360);
  for (int i = 0; i < 2; ++i) {
    // Press and release both arrive before the next frame and must still count as a click. The
    // first round goes to Over, which destroys itself, and the second to Under.
    Input::Press(0, centre);
    Input::Release(0, centre);
    Step(2);
  }
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 1);
  // A Ref to a destroyed object tests false, though the variable itself was never cleared.
  EXPECT_FALSE(over);

  // A press that is dragged off before the release is no click.
  Input::Press(0, centre);
  Step();
  // The button under the centre spans x 440 to 840 and y 160 to 560, so (5, 5) is far off it.
  Input::Move(0, {5, 5});
  Input::Release(0, {5, 5});
  Step(2);
  EXPECT_EQ(underClicks, 1);
}

TEST_F(UiTest, UnchangedTextIsLaidOutOnce) {
  const Ref<SceneObject> canvas = Canvas();
  const Ref<SceneObject> label = SceneObject::Create("Label", canvas.Get());
  Element(label, {300, 50});
  const Ref<Text> text = label->AddComponent<Text>();
  text->text = "收获 <color=#FF0000>12</color>";
  // The counter is not tied to this label, so the checks look at how much it grows.
  const long before = Text::LayoutCount();
  backend_->Capture();
  backend_->Capture();
  EXPECT_EQ(Text::LayoutCount(), before + 1);
  // Changed text drops the earlier layout, and the next capture makes one new one.
  text->text = "收获 13";
  backend_->Capture();
  EXPECT_EQ(Text::LayoutCount(), before + 2);
}

TEST_F(UiTest, ImagesFillAndTintAsAsked) {
  const Ref<SceneObject> canvas = Canvas();
  const Ref<SceneObject> bar = SceneObject::Create("Bar", canvas.Get());
  Element(bar, {200, 20});
  const Ref<Image> image = bar->AddComponent<Image>();
  image->color = {0, 0, 1, 1};
  image->type = ImageType::Filled;
  // The bar spans x 540 to 740, and a quarter of 200 is 50, so it is filled from 540 to 590: x 545
  // is blue and x 600 is not.
  image->fillAmount = 0.25f;
  const Ref<Texture> shot = backend_->Capture();
  EXPECT_EQ(shot->GetPixel(545, 360), glm::vec4(0, 0, 1, 1));
  EXPECT_NE(shot->GetPixel(600, 360), glm::vec4(0, 0, 1, 1));
}

TEST(PictureFileTest, PicturesSurviveAWriteAndARead) {
  TempFolder folder;
  // Four pixels with alpha 255, 128, 0 and 255. The third keeps its blue although it is fully
  // transparent, so a writer or reader that mixes alpha into the colours would be noticed.
  const Bytes rgba{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255};
  Texture::FromPixels(2, 2, rgba)->SavePng(folder.Path() + "/two.png");
  const Ref<Texture> png = Texture::Load(folder.Path() + "/two.png");
  ASSERT_EQ(png->Width(), 2);
  EXPECT_EQ(*png->Pixels(), *Texture::FromPixels(2, 2, rgba)->Pixels());

  // A JPEG, named as though it were a PNG: the content decides.
  std::vector<std::uint32_t> grey(64 * 32, 0xFF808080u);
  const Texture big(64, 32, grey);
  // The surface borrows the texture's pixels and does not copy them, so big must outlive it. The
  // cast is there because SDL takes a pointer to mutable data. A row is 64 * 4 = 256 bytes long.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(big.Pixels()->data()), 64, 32, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SaveJPG(surface, (folder.Path() + "/photo.png").c_str(), 90), 0);
  SDL_FreeSurface(surface);
  const Ref<Texture> jpeg = Texture::Load(folder.Path() + "/photo.png");
  EXPECT_EQ(jpeg->Width(), 64);
  EXPECT_EQ(jpeg->Height(), 32);
  // 0x80 is 128 / 255, about 0.502; the tolerance leaves room for the losses of JPEG.
  EXPECT_NEAR(jpeg->GetPixel(10, 10).g, 0.5f, 0.02f);

  // Two by two pixels take 16 bytes, and one byte fewer is refused.
  EXPECT_THROW(Texture::FromPixels(2, 2, Bytes(15)), ArgumentError);
  // No bytes would match a width of zero (0 * 2 * 4 = 0), so the side itself has to be checked and
  // not just the length.
  EXPECT_THROW(Texture::FromPixels(0, 2, Bytes()), ArgumentError);
  EXPECT_THROW(Texture::FromPixels(Texture::kMaxSide + 1, 1, Bytes()), ArgumentError);
}

TEST(PictureFileTest, DamagedOrHostilePicturesAreRefusedByName) {
  TempFolder folder;
  // The length is given because these strings contain zero bytes further on, where a plain literal
  // would be cut short.
  const std::string png("\x89PNG\r\n\x1a\n", 8);
  // The last length byte, 0x0d, announces the 13 bytes that the huge and cut cases append after
  // IHDR.
  const std::string header = png + std::string("\0\0\0\x0dIHDR", 8);
  const struct {
    const char* name;
    // A std::string and not a char pointer, so that zero bytes inside the content reach the file.
    std::string content;
  } kCases[] = {
      {"empty.png", ""},
      {"text.png", "hello, not a picture"},
      {"truncated.png", png + std::string(2, '\0')},
      {"huge.png", header +
                       std::string("\x00\x10\x00\x00\x00\x10\x00\x00\x08\x06\x00\x00\x00", 13) +
                       std::string(4, '\0')},
      {"cut.png", header + std::string("\x00\x00\x00\x10\x00\x00\x00\x10\x08\x06\x00\x00\x00", 13) +
                      std::string(4, '\0')},
      {"huge.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'></svg>"},
      {"sizeless.svg", "<svg xmlns='http://www.w3.org/2000/svg'></svg>"},
      {"broken.jpg", std::string("\xFF\xD8\xFF\xE0\x00", 5)},
  };
  for (const auto& entry : kCases) {
    const std::string path = folder.Path() + "/" + entry.name;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is loaded. Binary mode keeps the line ends in the PNG signature as they are.
    std::ofstream(path, std::ios::binary) << entry.content;
    try {
      Texture::Load(path);
      ADD_FAILURE() << entry.name << " was accepted";
    } catch (const FileError& failure) {
      // The message has to name the file. An exception of another type is not caught here and
      // fails the test.
      EXPECT_NE(std::string(failure.what()).find(entry.name), std::string::npos) << failure.what();
    }
  }
  EXPECT_THROW(Texture::Load(folder.Path() + "/missing.png"), FileError);
}

}  // namespace
}  // namespace Engine
