/*
 * Covers text layout and fonts by calling them directly, and sliced images, pointer events and
 * scrolling through scenes on a canvas. In the pointer tests Input is given in screen pixels, Step
 * lets the event system hand it out, and a recording handler or the control's own values show what
 * arrived. The layout tests read the placed glyphs, whose x and y count from the top left, while
 * screen positions grow upwards from the bottom. The numbers assume the screen centre at (640,
 * 360), where unplaced elements sit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "support/engine_fixture.h"

namespace Engine {
namespace {

class UiTextAndPointerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject::Create("Events")->AddComponent<EventSystem>();
    canvas_ = SceneObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
  }

  static Ref<UiRect> Element(const std::string& name, const Ref<SceneObject>& parent,
                             glm::vec2 size) {
    const Ref<UiRect> rect = SceneObject::Create(name, parent.Get())->AddComponent<UiRect>();
    rect->set_sizeDelta(size);
    return rect;
  }

  Ref<SceneObject> canvas_;
};

// Gives the characters in layout order and ignores where they stand, so line breaks do not show,
// while dropped or replaced characters do.
std::u32string Shown(const TextLayout& layout) {
  std::u32string shown;
  for (const PlacedGlyph& glyph : layout.glyphs) shown.push_back(glyph.codepoint);
  return shown;
}

TEST(TextLayoutTest, WrapsAtSpacesAndBetweenChineseCharacters) {
  TextStyle style;
  style.fontSize = 20;
  const TextLayout one = LayOutText("grow wheat", style, 1000, 100);
  const int lineHeight = static_cast<int>(one.preferred.y);
  // Five less than the width of the whole text is too narrow for one line, whatever the font's
  // exact measures are.
  const TextLayout wrapped =
      LayOutText("grow wheat", style, static_cast<int>(one.preferred.x) - 5, 100);
  EXPECT_EQ(Shown(wrapped), U"growwheat") << "the space at the break is dropped";
  // The space has no glyph, so indexes 0 to 3 are "grow" and 4 is the w of "wheat".
  EXPECT_EQ(wrapped.glyphs[4].x, 0) << "the second word starts the second line";
  EXPECT_GT(wrapped.glyphs[4].y, wrapped.glyphs[0].y);

  // At size 20 two characters take about 40 of the 45 and a third would need 60, so the break
  // comes without any space to break at.
  const TextLayout chinese = LayOutText("收获小麦", style, 45, 100);
  EXPECT_EQ(chinese.glyphs[2].x, 0) << "two characters fit on a line";
  EXPECT_GE(chinese.preferred.y, 2 * lineHeight);

  // With both alignments at 1 a single letter goes to the right and to the bottom of the 200 by
  // 100 area.
  style.alignX = 1;
  style.alignY = 1;
  const TextLayout right = LayOutText("a", style, 200, 100);
  EXPECT_GT(right.glyphs[0].x, 180);
  EXPECT_GT(right.glyphs[0].y, 60);
}

// The sizes share one open font: a glyph rendered after another size was used has its own size.
TEST(FontFaceTest, EachSizeRendersAtItsOwnSizeThoughTheyShareTheFont) {
  // This reference is used again after the second size is opened, so asking for another size may
  // not make it invalid.
  FontFace& small = FontFace::At(12);
  const Glyph smallH = small.GlyphOf(U'H');
  FontFace& large = FontFace::At(48);
  const Glyph largeH = large.GlyphOf(U'H');
  // The small E is asked for after the large font was in use, and the large E after the small one.
  // If the shared font kept the size of the last call, one of them would come out wrong.
  const Glyph smallE = small.GlyphOf(U'E');
  const Glyph largeE = large.GlyphOf(U'E');
  // 48 is four times 12; the margin of 4 allows for advances being rounded at each size.
  EXPECT_NEAR(largeH.advance, 4 * smallH.advance, 4);
  // Capital E and H are equally tall within one size, so a glyph of the wrong size stands out.
  EXPECT_NEAR(smallE.height, smallH.height, 1);
  EXPECT_NEAR(largeE.height, largeH.height, 1);
  EXPECT_GT(large.LineHeight(), 3 * small.LineHeight());
  EXPECT_GT(large.Ascent(), 3 * small.Ascent());
}

TEST(TextLayoutTest, ColourTagsColourAndBadBytesShowAsReplacements) {
  TextStyle style;
  // The eight digits are red, green, blue and alpha, so the last pair, 80, gives 128 / 255. The b
  // tag is not one the layout knows and is kept as text.
  const TextLayout layout = LayOutText("a<color=#FF000080>b</color>c<b>d", style, 500, 50);
  EXPECT_EQ(Shown(layout), U"abc<b>d") << "unknown tags show as they stand";
  EXPECT_EQ(layout.glyphs[0].color, glm::vec4(1));
  EXPECT_NEAR(layout.glyphs[1].color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(layout.glyphs[1].color.r, 1);
  EXPECT_EQ(layout.glyphs[1].color.g, 0);
  EXPECT_EQ(layout.glyphs[2].color, glm::vec4(1));
  // With rich text off, even a tag that would otherwise be understood is shown letter by letter.
  style.richText = false;
  EXPECT_EQ(Shown(LayOutText("<color=red>x</color>", style, 500, 50)), U"<color=red>x</color>");
  // The three bytes after the a are one whole character. The other four (0xFF, 0xC0, 0x80 and a
  // lead byte with nothing after it) give one replacement each, so decoding picks up again at the
  // next byte.
  EXPECT_EQ(DecodeUtf8("a\xE6\x94\xb6\xFF\xC0\x80\xE6"), U"a收\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST_F(UiTextAndPointerTest, SlicedImagesKeepTheirBorder) {
  // A 3 x 3 sprite: red corners, green edges, a blue middle.
  Bytes rgba;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Off the middle in both directions is a corner, in one direction an edge, in neither the
      // centre.
      const bool edgeX = x != 1, edgeY = y != 1;
      const Bytes pixel = edgeX && edgeY   ? Bytes{255, 0, 0, 255}
                          : edgeX || edgeY ? Bytes{0, 255, 0, 255}
                                           : Bytes{0, 0, 255, 255};
      rgba.insert(rgba.end(), pixel.begin(), pixel.end());
    }
  }
  // The first sprite serves just to get a texture; the second one has the border of one texel on
  // each side that slicing needs.
  const Ref<Sprite> sprite = Sprite::Create(Sprite::FromPixels(3, 3, rgba, "frame")->GetTexture(),
                                            {0, 0, 3, 3}, {1, 1, 1, 1}, "frame");
  const Ref<UiRect> rect = Element("Frame", canvas_, {100, 60});
  const Ref<Image> image = rect->Owner()->AddComponent<Image>();
  image->sprite = sprite;
  image->type = ImageType::Sliced;
  const Ref<Texture> shot = backend_->Capture();
  // The frame spans x 590 .. 690 and rows 330 .. 390.
  EXPECT_EQ(shot->GetPixel(590, 330), glm::vec4(1, 0, 0, 1));
  // If the whole sprite were stretched, a corner would be a third of the frame wide and high, and
  // (591, 331) would be red.
  EXPECT_EQ(shot->GetPixel(590, 360), glm::vec4(0, 1, 0, 1)) << "the border stays one texel";
  EXPECT_EQ(shot->GetPixel(591, 331), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(shot->GetPixel(640, 330), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(shot->GetPixel(640, 360), glm::vec4(0, 0, 1, 1));
  // The last pixel of the frame, since its ends at 690 and 390 are not part of it.
  EXPECT_EQ(shot->GetPixel(689, 389), glm::vec4(1, 0, 0, 1));
  // Opposite borders of 2 and 2 need 4 texels where the sprite has 3.
  EXPECT_THROW(Sprite::Create(sprite->GetTexture(), {0, 0, 3, 3}, {2, 0, 2, 0}, "x"),
               ArgumentError);
  // Starting at 1 with a size of 3, the area would reach 4 in a texture of 3.
  EXPECT_THROW(Sprite::Create(sprite->GetTexture(), {1, 1, 3, 3}, {0, 0, 0, 0}, "x"),
               ArgumentError);
}

// Writes down every pointer event it takes, and may do harm on a press.
struct Recorder : PointerHandler {
  // Points to a list owned by the test. It must be set before the first event, because Note uses
  // it unchecked, and the list must outlive the events.
  std::vector<std::string>* heard = nullptr;
  // May stay empty. It runs after the press has been noted, so the record is complete even if it
  // changes the scene.
  std::function<void()> onDown;
  // Names the events this handler takes, and has to agree with the methods overridden below.
  unsigned HandledEvents() const override {
    return kPointerDown | kPointerUp | kPointerEnter | kPointerExit | kPointerClick;
  }
  void Note(const char* what) { heard->push_back(Owner()->Name() + " " + what); }
  void OnPointerDown(const Ref<PointerEventData>&) override {
    Note("down");
    if (onDown) onDown();
  }
  void OnPointerUp(const Ref<PointerEventData>&) override { Note("up"); }
  void OnPointerEnter(const Ref<PointerEventData>&) override { Note("enter"); }
  void OnPointerExit(const Ref<PointerEventData>&) override { Note("exit"); }
  void OnPointerClick(const Ref<PointerEventData>&) override { Note("click"); }
};

TEST_F(UiTextAndPointerTest, PointerEventsComeInOrderAndSurviveChangesToTheScene) {
  std::vector<std::string> heard;
  // Left covers x 490 to 590 and Right 690 to 790 on the screen, so 540 and 740 are their centres.
  const Ref<UiRect> left = Element("Left", canvas_, {100, 100});
  left->set_anchoredPosition({-100, 0});
  left->Owner()->AddComponent<Image>();
  const Ref<Recorder> leftRecorder = left->Owner()->AddComponent<Recorder>();
  leftRecorder->heard = &heard;
  const Ref<UiRect> right = Element("Right", canvas_, {100, 100});
  right->set_anchoredPosition({100, 0});
  right->Owner()->AddComponent<Image>();
  right->Owner()->AddComponent<Recorder>()->heard = &heard;
  Step();

  Input::Press(0, {540, 360});
  Step();
  Input::Move(0, {740, 360});
  Step();
  Input::Release(0, {740, 360});
  Step(2);
  // The release is told to the object that was pressed, though the pointer is over Right by then.
  // Leaving comes before entering, and the pointer leaves Right once the touch has ended.
  EXPECT_EQ(heard, (std::vector<std::string>{"Left enter", "Left down", "Left exit", "Right enter",
                                             "Left up", "Right exit"}))
      << "a release elsewhere is no click";

  // A press whose handler moves its object, makes another and destroys a third is safe.
  heard.clear();
  // This runs in the middle of handing out the press, when the event system may already hold the
  // objects it changes.
  leftRecorder->onDown = [&] {
    const Ref<UiRect> made = Element("Made", canvas_, {10, 10});
    made->Owner()->AddComponent<Image>();
    // Made sits at the canvas centre, so Left, 100 to the left of its parent, stays where it was
    // on the screen. The release is therefore still over it and counts as a click.
    left->Owner()->SetParent(made->Owner().Get());
    right->Owner()->Destroy();
  };
  Input::Press(0, {540, 360});
  Step();
  Input::Release(0, {540, 360});
  Step(2);
  // Moving the pressed object to another parent costs it neither its release nor its click, and
  // Right, being destroyed, is not heard of.
  EXPECT_EQ(heard, (std::vector<std::string>{"Left enter", "Left down", "Left up", "Left click",
                                             "Left exit"}));
  EXPECT_TRUE(left);
  EXPECT_TRUE(Lines(LogType::Error).empty());
}

TEST_F(UiTextAndPointerTest, DraggingAScrollViewMovesItsScrollbarAndBack) {
  const Ref<UiRect> view = Element("View", canvas_, {200, 200});
  view->Owner()->AddComponent<Image>();
  // The content is 600 high in a view of 200, which leaves 400 to scroll through.
  const Ref<UiRect> content = Element("Content", view->Owner(), {200, 600});
  const Ref<ScrollView> scroll = view->Owner()->AddComponent<ScrollView>();
  scroll->content = content;
  scroll->horizontal = false;
  const Ref<UiRect> bar = Element("Bar", canvas_, {20, 200});
  const Ref<Scrollbar> scrollbar = bar->Owner()->AddComponent<Scrollbar>();
  scrollbar->direction = ScrollbarDirection::BottomToTop;
  scroll->verticalScrollbar = scrollbar;
  // 1 stands for the top of the content and 0 for its bottom. The position is set before the first
  // frame, and the scrollbar has to follow it.
  scroll->set_verticalNormalizedPosition(1);
  Step();
  EXPECT_FLOAT_EQ(scrollbar->get_value(), 1);
  // The handle shows the visible share, 200 / 600.
  EXPECT_FLOAT_EQ(scrollbar->get_size(), 1.0f / 3);

  // The drag begins past the threshold; moving the content up by 200 from there shows its middle.
  Input::Press(0, {640, 300});
  Step();
  // The first move, to 310, starts the drag and the rest add 200. That is half of the 400, so the
  // position goes from 1 to 0.5. The view ends at y 460, so the drag goes on after the pointer has
  // left it.
  for (float y = 310; y <= 510; y += 20) {
    Input::Move(0, {640, y});
    Step();
  }
  Input::Release(0, {640, 510});
  Step(2);
  EXPECT_NEAR(scroll->get_verticalNormalizedPosition(), 0.5f, 1e-4);
  EXPECT_NEAR(scrollbar->get_value(), 0.5f, 1e-4);

  // Now the other way round: the scrollbar is set and the view has to follow.
  scrollbar->set_value(0);
  Step();
  EXPECT_NEAR(scroll->get_verticalNormalizedPosition(), 0, 1e-4);
  // The content's centre is 200 below the view's at the top and 200 above it at the bottom, which
  // makes up the range of 400.
  EXPECT_NEAR(content->get_anchoredPosition().y, 200, 1e-3) << "the content's bottom is in view";
}

}  // namespace
}  // namespace Engine
