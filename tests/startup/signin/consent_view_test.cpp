/*
 * Opens the consent panel as the game does, presses its buttons by path and checks the visible
 * page, the saved answers, the recorded platform calls and the completion count. Open discards the
 * calls made while the panel appears, so a test reads those its own clicks cause. The layout tests
 * reuse the same fixture on several phone shapes and measure the pages one after another. Their
 * safe-area insets are global to the device, so they are put back when a test ends.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "core/facade/consts.h"
#include "core/facade/farm_application.h"
#include "engine/device/device.h"
#include "engine/loop.h"
#include "engine/ui/text.h"
#include "game/ui/button_controller.h"
#include "game/ui/prefabs_manager.h"
#include "game/ui/screen_cut_out_manager.h"
#include "startup/signin/login_policy_view_controller.h"
#include "startup/signin/signin_fixture.h"

namespace {

using testing::ElementsAre;

// Ends in a slash so that a page's name, and a button's after it, can be appended directly.
constexpr const char* kPanel = "/UI/Canvas/GameCanvas/LoginPolicyView/PopBG/";

// completed_ counts how often the panel reports a finished consent. It runs on over several Open
// calls within a test, so tests compare it with an expected total or an earlier value.
class ConsentViewTest : public SigninTest {
 protected:
  Ref<LoginPolicyViewController> Open(bool friendAndRank) {
    const Ref<Engine::SceneObject> panel = PrefabsManager::One()->NewPanel(
        Engine::Resources::Load<Engine::Template>(LoginPolicyViewController::TemplatePath),
        FarmApplication::One()->GameCanvas(), 1);
    const Ref<LoginPolicyViewController> view = panel->GetComponent<LoginPolicyViewController>();
    // The callback is bound before a page is shown, so no answer can come before there is someone
    // to count it.
    view->BindCallback([this] { ++completed_; });
    if (friendAndRank) {
      view->ShowFriendAndRankLimitView();
    } else {
      view->ShowPolicyView();
    }
    Step();
    // Reading the calls also empties the record; this drops whatever opening the panel caused.
    Calls();
    return view;
  }

  /// The names of the pages that show.
  std::vector<std::string> Shown() {
    // Relies on Find passing over hidden objects. Names come in the fixed order of this list, so
    // an ElementsAre with one name also proves that the other three pages are hidden.
    std::vector<std::string> shown;
    for (const char* name :
         {"PolicyView", "DisagreePolicyView", "FriendListLimitView", "RankListLimitView"}) {
      if (Find(kPanel + std::string(name))) shown.push_back(name);
    }
    return shown;
  }

  int completed_ = 0;
};

TEST_F(ConsentViewTest, ThePageLinksOpenTheirLegalPagesWithoutAPressAnimation) {
  const Ref<LoginPolicyViewController> view = Open(false);
  // The list holds the four pages in a fixed order, with the ranking page last at index 3; an
  // unknown name gives null instead of some default page.
  EXPECT_EQ(view->viewList.size(), 4u);
  EXPECT_EQ(view->GetView("RankListLimitView"), view->viewList[3]);
  EXPECT_EQ(view->GetView("Nothing"), nullptr);

  // The first page carries every link twice, _1 and _2, and the quit page once, which makes eight
  // and four cases. The addresses are taken from Consts, so the table follows them when they
  // change.
  const struct {
    const char* page;
    const char* button;
    std::string url;
  } cases[] = {
      {"PolicyView", "btnProtocol_1", Consts::get_ProtocolUrl()},
      {"PolicyView", "btnProtocol_2", Consts::get_ProtocolUrl()},
      {"PolicyView", "btnPolicy_1", Consts::get_PolicyUrl()},
      {"PolicyView", "btnPolicy_2", Consts::get_PolicyUrl()},
      {"PolicyView", "btnChildPolicy_1", Consts::get_ChildPolicyUrl()},
      {"PolicyView", "btnChildPolicy_2", Consts::get_ChildPolicyUrl()},
      {"PolicyView", "btnThirdShare_1", Consts::get_ThirdShareUrl()},
      {"PolicyView", "btnThirdShare_2", Consts::get_ThirdShareUrl()},
      {"DisagreePolicyView", "btnProtocol", Consts::get_ProtocolUrl()},
      {"DisagreePolicyView", "btnPolicy", Consts::get_PolicyUrl()},
      {"DisagreePolicyView", "btnChildPolicy", Consts::get_ChildPolicyUrl()},
      {"DisagreePolicyView", "btnThirdShare", Consts::get_ThirdShareUrl()},
  };
  for (const auto& each : cases) {
    // The page has to be visible before its button can be clicked, so it is shown again for each
    // case.
    view->ShowView(each.page);
    const std::string path = kPanel + std::string(each.page) + "/" + each.button;
    Click(path);
    const Json calls = Calls();
    // Exactly one call may result from a click. The assertion also protects the reads of calls[0]
    // below, which need an entry to exist.
    ASSERT_EQ(calls.size(), 1u) << each.button << calls.dump();
    EXPECT_EQ(calls[0]["entry"], "openUrlAdapter");
    // The whole argument array is compared, so a change to any of the values after the address
    // fails here too.
    EXPECT_EQ(calls[0]["args"], Json::array({each.url, 1, 0, 1, "", 0})) << each.button;
    EXPECT_FALSE(Find(path)->GetComponent<ButtonController>()->_addBtnAnimate) << each.button;
  }
  // Reading the legal pages neither finishes the consent nor leaves the page: the last one shown
  // is still there.
  EXPECT_EQ(completed_, 0);
  EXPECT_THAT(Shown(), ElementsAre("DisagreePolicyView"));
}

TEST_F(ConsentViewTest, DisagreeingLeadsToTheQuitPageAndBackAndAgreeingCompletesTheConsent) {
  Open(false);
  EXPECT_THAT(Shown(), ElementsAre("PolicyView"));
  Click(std::string(kPanel) + "PolicyView/DisagreeBtn");
  EXPECT_THAT(Shown(), ElementsAre("DisagreePolicyView"));
  Click(std::string(kPanel) + "DisagreePolicyView/BackBtn");
  EXPECT_THAT(Shown(), ElementsAre("PolicyView"));
  // Going to the quit page and back saves no answer; a saved "0" would already count as one.
  EXPECT_EQ(Stored("PolicyLimit"), "");

  Click(std::string(kPanel) + "PolicyView/AgreeBtn");
  EXPECT_EQ(completed_, 1);
  EXPECT_EQ(Stored("PolicyLimit"), "1");
  EXPECT_EQ(Stored("friendLimit"), "") << "the privacy consent answers nothing else";
  EXPECT_THAT(Entries(), testing::Contains("setCouldCollectSensitiveInfoAdapter"));
  EXPECT_FALSE(Find("/UI/Canvas/GameCanvas/LoginPolicyView")) << "the panel closed";

  // Agreeing closed the panel, so the way to quitting needs a new one. Quitting must not be
  // requested by the first refusal, but by the second button, and the count stays at 1.
  Open(false);
  Click(std::string(kPanel) + "PolicyView/DisagreeBtn");
  EXPECT_FALSE(Engine::Loop::QuitRequested());
  Click(std::string(kPanel) + "DisagreePolicyView/NoBtn");
  EXPECT_TRUE(Engine::Loop::QuitRequested()) << "refusing quits the game";
  EXPECT_EQ(completed_, 1);
}

// The two cases are crossed, "1" with "0" and then "0" with "1", so mixing up the two pages'
// settings cannot pass unnoticed.
TEST_F(ConsentViewTest, TheFriendAndRankingPagesSaveEachAnswerAndRecordThePrivacyConsent) {
  const struct {
    const char* friendButton;
    const char* rankButton;
    const char* friendLimit;
    const char* rankLimit;
  } cases[] = {{"AgreeBtn", "DisagreeBtn", "1", "0"}, {"DisagreeBtn", "AgreeBtn", "0", "1"}};
  for (const auto& each : cases) {
    // Emptied so that the "1" checked at the end of a round was saved in that round and not in the
    // one before.
    PersistentAssetsManager::One()->SetAppData("PolicyLimit", "");
    const int before = completed_;
    Open(true);
    EXPECT_THAT(Shown(), ElementsAre("FriendListLimitView"));
    Click(std::string(kPanel) + "FriendListLimitView/" + each.friendButton);
    EXPECT_EQ(Stored("friendLimit"), each.friendLimit);
    EXPECT_THAT(Shown(), ElementsAre("RankListLimitView"));
    // The first answer only leads on to the ranking page; completion is reported after the second.
    EXPECT_EQ(completed_, before);
    Click(std::string(kPanel) + "RankListLimitView/" + each.rankButton);
    EXPECT_EQ(Stored("rankLimit"), each.rankLimit);
    EXPECT_EQ(Stored("PolicyLimit"), "1");
    EXPECT_EQ(completed_, before + 1);
    EXPECT_FALSE(Find("/UI/Canvas/GameCanvas/LoginPolicyView"));
  }
}

// Screen size in pixels with the insets at the left and right edge; the name labels the test and
// its screenshots.
struct Shape {
  const char* name;
  int width;
  int height;
  int left;
  int right;
};

class ConsentLayoutTest : public ConsentViewTest, public testing::WithParamInterface<Shape> {
 protected:
  // The insets are static state of the device, so without this reset a later test in the same
  // process would inherit the cutout.
  void TearDown() override {
    Engine::Device::SetSafeAreaInsets(0, 0, 0, 0);
    ConsentViewTest::TearDown();
  }

  // Packs two opposite corners into one value: x and y are the lower left, z and w the upper
  // right.
  static glm::vec4 Bounds(const Ref<Engine::SceneObject>& object) {
    const auto corners = object->GetComponent<Engine::UiRect>()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  }
};

// Every page fits the safe area of the screen, its texts inside the page and no two of its
// elements overlap.
TEST_P(ConsentLayoutTest, EveryPageFitsTheScreenWithNothingClippedOrOverlapping) {
  const Shape shape = GetParam();
  backend_->SetScreen({shape.width, shape.height, 60});
  Engine::Device::SetSafeAreaInsets(shape.left, 0, shape.right, 0);
  Step();
  // Has to follow the new insets and come before the panel opens, since the canvas that will hold
  // the panel is fitted to them here.
  ScreenCutOutManager::One()->CutOutCanvas(FarmApplication::One()->GameCanvas());
  const Ref<LoginPolicyViewController> view = Open(false);
  for (const Ref<Engine::SceneObject>& page : view->viewList) {
    // A page's own name is the key that ShowView takes, so pages added to the list are covered
    // without a change here.
    view->ShowView(page->Name());
    Step();
    // Positions are only meaningful after layout has run for the page just shown, so it is forced
    // before measuring.
    Engine::UiScene::Layout();
    const glm::vec4 box = Bounds(page);
    // Each side uses its own inset: on the cutout phone a page must begin at 96 or later but may
    // reach the full 2400 on the right.
    EXPECT_GE(box.x, shape.left) << page->Name();
    EXPECT_LE(box.z, shape.width - shape.right) << page->Name();
    EXPECT_GE(box.y, 0) << page->Name();
    EXPECT_LE(box.w, shape.height) << page->Name();
    const std::vector<Ref<Engine::SceneObject>> parts = page->Children();
    for (size_t i = 0; i < parts.size(); ++i) {
      const glm::vec4 a = Bounds(parts[i]);
      EXPECT_TRUE(a.x >= box.x && a.z <= box.z && a.y >= box.y && a.w <= box.w)
          << page->Name() << "/" << parts[i]->Name() << " leaves its page";
      // Parts without a text component skip this check. The rectangle's fourth value is its
      // height, so a text needing more than that would be cut off.
      if (const Ref<Engine::Text> text = parts[i]->GetComponent<Engine::Text>()) {
        EXPECT_LE(text->get_preferredHeight(),
                  parts[i]->GetComponent<Engine::UiRect>()->get_rect().w)
            << page->Name() << "/" << parts[i]->Name() << " is cut off";
      }
      // Starting at i + 1 checks each pair once and does not compare a part with itself; four
      // parts give six pairs.
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const glm::vec4 b = Bounds(parts[j]);
        // One box ending where the other begins counts as apart, so parts may touch.
        const bool apart = a.z <= b.x || b.z <= a.x || a.w <= b.y || b.w <= a.y;
        EXPECT_TRUE(apart) << page->Name() << ": " << parts[i]->Name() << " overlaps "
                           << parts[j]->Name();
      }
    }
    // Set SIGNIN_SHOTS to a folder to keep a picture of each page, such as
    // cutout_20x9_PolicyView.png.
    if (const char* folder = std::getenv("SIGNIN_SHOTS")) {
      backend_->SaveScreenshot(std::string(folder) + "/" + shape.name + "_" + page->Name() +
                               ".png");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, ConsentLayoutTest,
                         testing::Values(Shape{"wide_16x9", 1280, 720, 0, 0},
                                         Shape{"cutout_20x9", 2400, 1080, 96, 0},
                                         Shape{"tablet_4x3", 1024, 768, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
