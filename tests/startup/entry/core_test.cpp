/*
 * Checks what the main scene's creation leaves in the engine, the module registry and the settings
 * store under different build variants and stored settings. `Variant` and `Store` come before
 * `LoadScene`, because the scene's components read them while they are created. Two tests load no
 * scene: one asks the frame rate manager directly, the other builds the log viewer's switch by
 * hand.
 */
#include <gtest/gtest.h>

#include "core/app/frame_rate_manager.h"
#include "core/facade/farm_application.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "engine/screen.h"
#include "engine/ui/camera.h"
#include "engine/ui/ui_rect.h"
#include "entry_fixture.h"
#include "startup/entry/core.h"
#include "startup/entry/report_manager.h"

using Engine::SceneObject;

namespace {

// Gives null when no component is registered, which is how a test sees that the registry has let
// it go.
Ref<Core> Registered() { return FarmApplication::One()->get_moduleManager()->getModule<Core>(); }

}  // namespace

using CoreTest = EntryTest;

TEST_F(CoreTest, TheCreationRegistersKeepsTheScreenAwakeAndAppliesTheFrameRate) {
  Engine::Scene::LoadScene("MainScene");
  const Ref<Core> core = Registered();
  ASSERT_TRUE(core);
  EXPECT_EQ(core->moduleManager, FarmApplication::One()->get_moduleManager());
  EXPECT_EQ(Engine::Device::SleepTimeout(), Engine::Device::kNeverSleep);
  EXPECT_EQ(Engine::Device::VSyncCount(), 0);
  EXPECT_EQ(Engine::Screen::TargetFrameRate(), 60);
  // The test stores no choice itself, so the "2" comes from the creation and goes with the 60
  // frames checked above.
  EXPECT_EQ(PersistentAssetsManager::One()->GetAppData("currentFrameRateType"), "2");

  // The main scene's end takes the component out of the registry.
  Engine::Scene::LoadScene("Splash");
  EXPECT_FALSE(Registered());
}

TEST_F(CoreTest, TheFrameRateChoicesFollowTheScreensRefreshRate) {
  const Ref<FrameRateManager> rates = FrameRateManager::One();
  // The count doesn't simply grow with the refresh rate: 60 Hz gives two choices, 90 Hz one and
  // 120 Hz three. At 24 Hz, below the 30 frames of choice "1", one choice still remains.
  for (const auto& [refreshRate, choices] :
       {std::pair{30, 1}, {60, 2}, {90, 1}, {120, 3}, {144, 3}, {24, 1}}) {
    backend_->SetScreen({.width = 1280, .height = 720, .refreshRate = refreshRate});
    EXPECT_EQ(rates->GetFrameRateListLen(), choices) << refreshRate;
  }
  Store("currentFrameRateType", "1");
  EXPECT_EQ(rates->GetCurrentFrameRate(), 30);
  // No choice has the number 7, so the rate falls back to 60, although the loop above left the
  // screen at 24 Hz.
  Store("currentFrameRateType", "7");
  EXPECT_EQ(rates->GetCurrentFrameRate(), 60);
  // Text that isn't a number gets no such fallback: reading it throws.
  Store("currentFrameRateType", "fast");
  EXPECT_THROW(rates->GetCurrentFrameRateType(), FormatError);
}

TEST_F(CoreTest, TheTestServerSwitchIsReadOnReleaseBuildsOnly) {
  struct Case {
    Build::Kind kind;
    const char* stored;
    bool on;
  };
  // Only the exact text "1" turns the switch on; "true" counts as off.
  for (const Case& each :
       {Case{Build::Kind::Release, "1", true}, Case{Build::Kind::Release, "", false},
        Case{Build::Kind::Release, "true", false}, Case{Build::Kind::Debug, "1", false}}) {
    Variant(14, each.kind);
    Store("RequestTestServer", each.stored);
    // Without this reset the `true` of the first case could carry over into the cases that expect
    // `false`.
    FarmApplication::One()->set_requestTesServer(false);
    Engine::Scene::LoadScene("MainScene");
    // Read at the creation: on a debug build the overlay, once it arrives, decides for itself.
    EXPECT_EQ(FarmApplication::One()->get_requestTesServer(), each.on) << each.stored;
    Step();
  }
}

TEST_F(CoreTest, OnlyTheDesktopBuildKeepsTheLogViewerSwitch) {
  // Android: the switch's object goes, and with it the viewer.
  Store("ShowReport", "1");
  // The fixture's variant still applies here, so even a stored "1" must not keep the viewer.
  Engine::Scene::LoadScene("MainScene");
  EXPECT_FALSE(SceneObject::Find("ReporterManager"));
  EXPECT_FALSE(SceneObject::Find("Reporter"));

  // Desktop, not asked for: the viewer stays hidden below its switch.
  Variant(10, Build::Kind::Release);
  Store("ShowReport", "");
  Engine::Scene::LoadScene("MainScene");
  const Ref<SceneObject> manager = SceneObject::Find("/ReporterManager");
  ASSERT_TRUE(manager);
  EXPECT_FALSE(manager->FindChild("Reporter")->IsActiveSelf());

  // Desktop with "ShowReport" "1": the viewer is shown at the scene root.
  Store("ShowReport", "1");
  Engine::Scene::LoadScene("MainScene");
  EXPECT_TRUE(SceneObject::Find("/Reporter"));
  // The viewer was moved and not copied, so the switch has no child left.
  EXPECT_EQ(SceneObject::Find("/ReporterManager")->ChildCount(), 0);
}

TEST_F(CoreTest, TheDesktopPanelMaskTakesEveryChildOfTheCanvas) {
  Variant(10, Build::Kind::Release);
  Engine::Scene::LoadScene("MainScene");
  const Ref<SceneObject> canvas = SceneObject::Find("/UI/Canvas");
  Registered()->InitPanelMaskForWindowsStandalone();
  const Ref<Engine::Camera> camera =
      SceneObject::Find("/MainCamera")->GetComponent<Engine::Camera>();
  EXPECT_EQ(camera->clearFlags, Engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(camera->backgroundColor, glm::vec4(0, 0, 0, 1));
  // The mask goes between the canvas and its former children: the canvas keeps the panel alone,
  // and the children hang below that.
  ASSERT_EQ(canvas->ChildCount(), 1);
  const Ref<SceneObject> panel = canvas->Child(0);
  EXPECT_EQ(panel->Name(), "Panel");
  EXPECT_TRUE(panel->FindChild("GameCanvas"));
  EXPECT_TRUE(panel->FindChild("Loading"));
  EXPECT_EQ(panel->GetTransform().As<Engine::UiRect>()->Size(), glm::vec2(1280, 720));
  // The canvas the application hands out must be the very object that was moved, not a second one.
  EXPECT_EQ(FarmApplication::One()->GameCanvas()->Owner(), panel->FindChild("GameCanvas"));

  // The start screen built it already when the game asks: a later call keeps that one mask.
  const int children = panel->ChildCount();
  Registered()->InitPanelMaskForWindowsStandalone();
  ASSERT_EQ(canvas->ChildCount(), 1);
  EXPECT_EQ(canvas->Child(0), panel);
  EXPECT_EQ(panel->ChildCount(), children);
  // A second mask would take the first one as its child, and this path would find it.
  EXPECT_FALSE(SceneObject::Find("/UI/Canvas/Panel/Panel"));
  EXPECT_TRUE(SceneObject::Find("/UI/Canvas/Panel/GameCanvas"));
}

TEST_F(CoreTest, TheLogViewerSwitchShowsItsViewerOnADebugBuildOrWhenAskedFor) {
  struct Case {
    Build::Kind kind;
    const char* stored;
    bool shown;
  };
  // A debug build shows the viewer with nothing stored, while a release build needs the "1".
  for (const Case& each :
       {Case{Build::Kind::Release, "", false}, Case{Build::Kind::Release, "1", true},
        Case{Build::Kind::Debug, "", true}}) {
    Variant(14, each.kind);
    Store("ShowReport", each.stored);
    const Ref<SceneObject> owner = SceneObject::Create("Switch");
    const Ref<SceneObject> viewer = SceneObject::Create("Reporter", owner.Get());
    // The viewer starts hidden, so only the switch can have made it active.
    viewer->SetActive(false);
    owner->AddComponent<ReportManager>();
    Step();
    EXPECT_EQ(viewer->IsActiveSelf(), each.shown) << each.stored;
    EXPECT_EQ(!viewer->Parent(), each.shown) << "a shown viewer is moved to the scene root";
    owner->Destroy();
    // A viewer moved to the scene root no longer goes with its owner and has to be destroyed by
    // itself. One that stayed below the owner may already be gone, hence the check.
    if (viewer) viewer->Destroy();
  }
}
