/*
 * Tests the toast queue and the choice of its template, with files written by the tests
 * themselves. A toast template goes into a temporary resource root, and a bundle called core may
 * bring another one. Messages enter the queue, the front one is shown as a child of the tips
 * canvas, and it has to leave the queue before the next can follow. The last test uses the same
 * template file to see how panels without a rectangle fail.
 */
#include <gtest/gtest.h>

#include "base/files.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/assets/assets_fixture.h"
#include "core/assets/bundle_files.h"
#include "core/assets/persistent_assets_manager.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/bubble_message_manager.h"
#include "game/ui/prefabs_manager.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace {

// Toasts from a template of the folder's own, under a tips canvas made here.
class ToastQueueTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The resource root is global, so the old one is kept here and put back in TearDown.
    previousRoot_ = Engine::Resources::Root();
    Engine::Resources::SetRoot(folder_.Path());
    // The tips canvas must sit at UI/Canvas/TipsCanvas, the path at which the real UI root has it.
    const Ref<Engine::SceneObject> ui = Engine::SceneObject::Create("UI");
    const Ref<Engine::SceneObject> canvas = Engine::SceneObject::Create("Canvas", ui.Get());
    canvas->AddComponent<Engine::Canvas>();
    tips_ = Engine::SceneObject::Create("TipsCanvas", canvas.Get());
    tips_->AddComponent<Engine::UiRect>();
  }

  void TearDown() override {
    Engine::Resources::SetRoot(previousRoot_);
    AssetsTest::TearDown();
  }

  void WriteToast(const std::string& json) {
    // Resources finds this file as UI/ShowBubbleMessage under the temporary root, so it has to be
    // written before the first toast is asked for.
    Files::WriteAtomically(folder_ / "UI/ShowBubbleMessage.template.json", json);
  }

  // Loads the game's "core" bundle holding `files`.
  void LoadCoreBundle(const std::map<std::string, std::string>& files) {
    const Ref<PersistentAssetsManager> folders = PersistentAssetsManager::One();
    // The manifest comes in a bundle of its own and has to be on disk before Initialize. It lists
    // core without dependencies, so nothing else needs loading.
    WriteBundle(folders->GetAssetBundleFilePath(ABType::Module, "Android"),
                {{"AssetBundleManifest.json", R"({"bundles": {"core": {"dependencies": []}}})"}});
    WriteBundle(folders->GetAssetBundleFilePath(ABType::Module, "core"), files);
    const Ref<AssetBundleManager> bundles = AssetBundleManager::One();
    bool loaded = false;
    bundles->Initialize(nullptr, nullptr);
    // The lambda refers to a local variable, so the frames that finish the load are stepped before
    // this helper returns.
    bundles->LoadAssetBundleAsync(ABType::Module, "core", [&] { loaded = true; }, nullptr);
    Step(2);
    ASSERT_TRUE(loaded);
  }

  TempFolder folder_;
  std::string previousRoot_;
  Ref<Engine::SceneObject> tips_;
};

// There is no FadeGroup on the root here, which is all that separates this template from
// kWithFade.
constexpr const char* kWithoutFade = R"({"components": [{"type": "UiRect"}],
    "children": [{"name": "message", "components": [{"type": "UiRect"}, {"type": "Text"}]}]})";

TEST_F(ToastQueueTest, AToastThatCannotFadeIsDroppedAndTheQueueMovesOn) {
  WriteToast(kWithoutFade);
  const Ref<BubbleMessageManager> toasts = BubbleMessageManager::One();
  toasts->ShowBubbleMessage("one", 0);
  toasts->ShowBubbleMessage("two", 0);
  toasts->ShowBubbleMessage("three", 0);
  // A single frame clears all three messages. If a failed toast stayed at the front, the two
  // behind it would never get their turn.
  Step();
  EXPECT_TRUE(toasts->_msgList.empty());
  EXPECT_EQ(tips_->ChildCount(), 0);
}

constexpr const char* kWithFade = R"({"components": [{"type": "UiRect"}, {"type": "FadeGroup"}],
    "children": [{"name": "message", "components": [{"type": "UiRect"}, {"type": "Text"}]}]})";

// The toast on screen is destroyed before it has faded in, as when its canvas goes with a scene:
// the next toast still comes.
TEST_F(ToastQueueTest, AToastDestroyedBeforeItFadedInLetsTheQueueMoveOn) {
  WriteToast(kWithFade);
  const Ref<BubbleMessageManager> toasts = BubbleMessageManager::One();
  toasts->ShowBubbleMessage("one", 0);
  toasts->ShowBubbleMessage("two", 0);
  // The first toast is on the canvas at once, without a frame in between, while the second waits
  // in the list.
  ASSERT_EQ(tips_->ChildCount(), 1);
  tips_->GetTransform()->Child(0)->Owner()->Destroy();
  Step();
  // The message on screen stays in the list until its toast is done. One entry left, with "two" at
  // its front, shows that "one" was removed although its toast never finished.
  ASSERT_EQ(toasts->_msgList.size(), 1u);
  EXPECT_EQ(toasts->_msgList.front()->msg, "two");
  EXPECT_EQ(tips_->ChildCount(), 1);
  Step(60);
  EXPECT_TRUE(toasts->_msgList.empty());
}

// The extra GameArt child is the mark by which the test tells the bundle's toast from the built-in
// one.
constexpr const char* kGameToast = R"({"components": [{"type": "UiRect"}, {"type": "FadeGroup"}],
    "children": [{"name": "message", "components": [{"type": "UiRect"}, {"type": "Text"}]},
                 {"name": "GameArt", "components": [{"type": "UiRect"}]}]})";

// The game's "core" bundle brings its own toast; the built-in one serves while it has none.
TEST_F(ToastQueueTest, TheGamesCoreBundleBringsItsOwnToast) {
  WriteToast(kWithFade);
  LoadCoreBundle({{"readme.txt", "no toast here"}});
  const Ref<BubbleMessageManager> toasts = BubbleMessageManager::One();
  toasts->ShowBubbleMessage("built in", 0);
  ASSERT_EQ(tips_->ChildCount(), 1);
  EXPECT_FALSE(tips_->GetTransform()->Child(0)->Owner()->FindChild("GameArt"));
  // The built-in toast has to be gone first, because the next message would otherwise wait behind
  // it and Child(0) would still be the old toast.
  Step(200);
  ASSERT_EQ(tips_->ChildCount(), 0);

  // The bundle loaded before goes by the same name, so it is taken out before the one with the
  // toast is loaded in its place.
  AssetBundleManager::One()->LoadedAssetBundles_Remove("core", true);
  LoadCoreBundle({{"ShowBubbleMessage.template.json", kGameToast}});
  toasts->ShowBubbleMessage("the game's", 0);
  ASSERT_EQ(tips_->ChildCount(), 1);
  const Ref<Engine::SceneObject> toast = tips_->GetTransform()->Child(0)->Owner();
  EXPECT_EQ(toast->Name(), "ShowBubbleMessage");
  EXPECT_TRUE(toast->FindChild("GameArt"));
}

TEST_F(ToastQueueTest, APanelWithoutARectangleFailsButIsListed) {
  WriteToast(R"({"name": "Plain"})");
  const Ref<Engine::Template> plain =
      Engine::Resources::Load<Engine::Template>("UI/ShowBubbleMessage");
  const Ref<PrefabsManager> panels = PrefabsManager::One();
  EXPECT_THROW(panels->NewPanel(plain, tips_->GetTransform(), 1), InvalidCastError);
  EXPECT_THROW(panels->NewCell(plain, "cell", tips_->GetTransform(), 1), InvalidCastError);
  // Two failed calls leave a single entry with its trailing comma. The entry carries the
  // template's file name, neither the "Plain" written inside it nor the "cell" passed to NewCell.
  EXPECT_EQ(panels->OpenViewArr, "ShowBubbleMessage,");
}

}  // namespace
