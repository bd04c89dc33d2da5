/*
 * Runs single steps of the start chain by hand on a placed start screen and watches what they
 * leave on it. Each step comes from its own `One`, may get an end callback through `BindCallback`,
 * and reports to the screen's text line, progress bar and alerts, which the steps share. The
 * update steps are moved on by reports from the update manager, the configuration step by files in
 * the data folder, and the main scene step by its bundles. End callbacks arrive some frames later,
 * so the tests step frames before they count them.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/assets/persistent_assets_manager.h"
#include "core/lua/lua_env.h"
#include "start_screen_fixture.h"
#include "startup/login/login_config_loading_controller.h"
#include "startup/login/login_main_scene_loading_controller.h"
#include "startup/login/login_update_steps.h"
#include "startup/update/kavo_farm_porvin_manager.h"

namespace {

constexpr const char* kLine = "/UI/Canvas/GameCanvas/LoginLoadingView/UICanvas/LogT";

// The steps as the start screen runs them, each on the screen placed by the fixture (whose own
// chain waits at its retry alert and takes no part).
class LoginStepsTest : public StartScreenTest {
 protected:
  void SetUp() override {
    StartScreenTest::SetUp();
    // Comes after the base set-up, which points the data folder and the deployment at this test's
    // own: the screen's chain starts from those settings.
    Place();
    // The chain's retry alert is put away without a retry, so that the chain stays still.
    ASSERT_TRUE(Until([&] { return Find(kCommon); }));
    Find(kCommon)->Destroy();
    // The alert was destroyed without its button, so its flag is cleared by hand. Left set, the
    // screen would hold back or drop the next alert as a second one of its kind.
    screen_->isCommonAlertShowing = false;
    Step();
  }

  void CopySampleConfig() {
    const std::string folder = PersistentAssetsManager::One()->get_ConfigPath();
    std::filesystem::create_directories(folder);
    for (const auto& file : std::filesystem::directory_iterator(FARM_SAMPLE_CONFIG)) {
      // The folder path must end in a separator, since the name is simply appended. `copy_file`
      // throws when the target exists, so a second call needs the earlier copies removed first.
      std::filesystem::copy_file(file.path(), folder + file.path().filename().string());
    }
  }

  bool Logged(const std::string& text) const {
    for (const std::string& line : Lines(Engine::LogType::Error)) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(LoginStepsTest, AnUpdateStepEndsOnceWithItsEndTextAfterTheUnload) {
  int ends = 0;
  const Ref<LoginUpdateAssetsLoadingController> step = LoginUpdateAssetsLoadingController::One();
  step->BindCallback([&] { ++ends; });
  step->StartLoading();
  EXPECT_EQ(TextAt(kLine), "资源检查更新...");
  step->UpdateProgress("下载中 50%", 0.5f);
  EXPECT_EQ(TextAt(kLine), "下载中 50%");
  EXPECT_FLOAT_EQ(screen_->_ProgressBar->get_value(), 0.5f);

  const Ref<KavoFarmPorvinManager> manager = KavoFarmPorvinManager::One();
  manager->StopUpdateService();
  manager->OnNoticeUpdateSuccess();
  manager->OnNoticeUpdateSuccess();
  EXPECT_EQ(TextAt(kLine), "资源检查更新结束...") << "the end text replaces the progress text";
  EXPECT_EQ(ends, 0) << "the end callback waits for the unload";
  Step(3);
  EXPECT_EQ(ends, 1) << "a second success report ends nothing";
}

TEST_F(LoginStepsTest, AnUpdateStepWithoutEndCallbackKeepsTheManagersCallbacks) {
  const Ref<LoginAssetsResumeLoadingController> step = LoginAssetsResumeLoadingController::One();
  step->StartLoading();
  EXPECT_EQ(TextAt(kLine), "资源检查修复...");
  KavoFarmPorvinManager::One()->StopUpdateService();
  step->UpdateEndCallBack();
  EXPECT_EQ(TextAt(kLine), "资源检查修复结束...");
  // Blanks the line, so that the end text read next can come from nothing but the manager's
  // report.
  screen_->ShowMessage("");
  KavoFarmPorvinManager::One()->OnNoticeUpdateSuccess();
  EXPECT_EQ(TextAt(kLine), "资源检查修复结束...") << "still attached";
}

// Gives the `One` of each step type the same signature, so that the table below can hold them as
// plain function pointers.
template <class Step>
Ref<Engine::Component> OneOf() {
  return Step::One();
}

// A hotfix of a chain step reaches the step it starts, as the chain does: by the scene
// singleton's `One`, with the component's operations and `Dispose`.
TEST_F(LoginStepsTest, AScriptReachesEachUpdateStepAsTheSingletonTheChainUses) {
  const struct {
    const char* name;
    Ref<Engine::Component> (*one)();
  } steps[] = {
      {"LoginUpdateAppLoadingController", &OneOf<LoginUpdateAppLoadingController>},
      {"LoginFirstExtractAppLoadingController", &OneOf<LoginFirstExtractAppLoadingController>},
      {"LoginUpdateAssetsLoadingController", &OneOf<LoginUpdateAssetsLoadingController>},
      {"LoginAssetsResumeLoadingController", &OneOf<LoginAssetsResumeLoadingController>},
  };
  const Ref<Embla::LuaEnv> lua = New<Embla::LuaEnv>();
  for (const auto& each : steps) {
    const std::string name = each.name;
    // The script writes the name of the owner's parent to the line, which shows both that the
    // operation works from Lua and where the step lives. The callback stores this step's name, so
    // a value left by the previous pass would not match.
    lua->DoString("step = CS." + name + ".One()\n" +
                  "step:ShowMessage(step:Owner():Parent():Name())\n" +
                  "step:BindCallback(function() ended = '" + name + "' end)");
    const Ref<Engine::Component> step = lua->Global()->Get<Ref<Engine::Component>>("step");
    EXPECT_EQ(step, each.one()) << name;
    EXPECT_EQ(TextAt(kLine), "Helper") << name << " lives under the persistent helper object";
    ASSERT_NO_THROW(lua->DoString("step._callBack()")) << name;
    EXPECT_EQ(lua->Global()->Get<std::string>("ended"), name);
    lua->DoString("step:Dispose()");
    EXPECT_NE(each.one(), step) << name << ": a later use makes a fresh step";
  }
}

TEST_F(LoginStepsTest, TheConfigurationStepReadsTheSevenFilesOneSeventhAtATime) {
  CopySampleConfig();
  std::vector<float> bar;
  screen_->_ProgressBar->onValueChanged->AddListener([&](float value) { bar.push_back(value); });
  int ends = 0;
  const Ref<LoginConfigLoadingController> step = LoginConfigLoadingController::One();
  step->BindCallback([&] { ++ends; });
  step->StartLoading();
  EXPECT_EQ(TextAt(kLine), "加载配置...");
  // An assertion, because `front` and `back` on an empty vector are undefined.
  ASSERT_EQ(bar.size(), 7u) << "from 0/7, which the bar already shows, to 7/7";
  EXPECT_FLOAT_EQ(bar.front(), 1.0f / 7);
  EXPECT_FLOAT_EQ(bar.back(), 1.0f);
  EXPECT_EQ(step->currentProgress, 7);
  Step(2);
  EXPECT_EQ(ends, 1);
}

TEST_F(LoginStepsTest, AMissingOrDamagedFileStopsTheStepWithTheRepairAlert) {
  // Both passes use the same screen and data folder, so each ends by undoing its alert, flag, step
  // and files. Without `Dispose`, the second pass would get the first one's step from `One`, with
  // its count and its callback into a dead local.
  for (const char* damage : {"missing", "damaged"}) {
    CopySampleConfig();
    const std::string file = PersistentAssetsManager::One()->get_ConfigPath() + "others.xml";
    if (std::string(damage) == "missing") {
      std::filesystem::remove(file);
    } else {
      Files::WriteAtomically(file, "<others><unclosed>");
    }
    int ends = 0;
    const Ref<LoginConfigLoadingController> step = LoginConfigLoadingController::One();
    step->BindCallback([&] { ++ends; });
    step->StartLoading();
    EXPECT_EQ(step->currentProgress, 2) << damage << ": two files before it were read";
    EXPECT_TRUE(Logged("others.xml")) << damage;
    ASSERT_TRUE(Until([&] { return Find(std::string(kCommon) + "/PopBG/MessageT"); }));
    EXPECT_EQ(TextAt(std::string(kCommon) + "/PopBG/MessageT"), "配置文件加载失败！");
    EXPECT_EQ(TextAt(std::string(kCommon) + "/PopBG/ConfirmBtn/messageT"), "重试");
    // Gives a wrongly sent end callback the frames it would need to arrive.
    Step(3);
    EXPECT_EQ(ends, 0) << damage;
    Find(kCommon)->Destroy();
    screen_->isCommonAlertShowing = false;
    step->Dispose();
    std::filesystem::remove_all(PersistentAssetsManager::One()->get_ConfigPath());
  }
}

TEST_F(LoginStepsTest, TheMainSceneStepIgnoresProgressWhileItsAlertIsUp) {
  const Ref<LoginMainSceneLoadingController> step = LoginMainSceneLoadingController::One();
  EXPECT_EQ(ModuleManager::One()->getModule<LoginMainSceneLoadingController>(), step);
  // A whole of 0 counts as full, so the bar stands at 1.0 and a 5/10 that slipped through would
  // show as 0.5.
  step->ChangeProgress(1, 0);
  EXPECT_FLOAT_EQ(screen_->_ProgressBar->get_value(), 1.0f);
  // The empty message makes the step use its default text, checked below.
  step->ShowErrorMessage("", "重试", nullptr);
  EXPECT_TRUE(step->loadError);
  step->ChangeProgress(5, 10);
  EXPECT_FLOAT_EQ(screen_->_ProgressBar->get_value(), 1.0f) << "ignored while the alert is up";
  ASSERT_TRUE(Until([&] { return Find(std::string(kCommon) + "/PopBG/MessageT"); }));
  EXPECT_EQ(TextAt(std::string(kCommon) + "/PopBG/MessageT"),
            "抱歉，刚刚网络开小差了，请点击重试按钮继续加载");
  // The alert itself is still up here: it is the flag that holds progress back, and with it
  // cleared 5/10 shows as 0.5.
  step->loadError = false;
  step->ChangeProgress(5, 10);
  EXPECT_FLOAT_EQ(screen_->_ProgressBar->get_value(), 0.5f);
  step->OnLoadComplete();  // no end callback bound: nothing happens
  Step(2);
  EXPECT_TRUE(view_->IsAlive());
}

TEST_F(LoginStepsTest, ABundleFailureShowsItsRetryAndTheRetryStartsTheBundlesAgain) {
  const Ref<LoginMainSceneLoadingController> step = LoginMainSceneLoadingController::One();
  // The test's data folder holds no bundles yet, so this load fails.
  step->StartLoading();
  ASSERT_TRUE(Until([&] { return Find(std::string(kCommon) + "/PopBG/ConfirmBtn"); }));
  EXPECT_EQ(TextAt(std::string(kCommon) + "/PopBG/MessageT"), "资源包加载失败！");
  EXPECT_EQ(TextAt(std::string(kCommon) + "/PopBG/ConfirmBtn/messageT"), "重试");
  // Set through the screen, which does not look at the step's flag, so that an accepted 5/10 would
  // be seen to move the bar.
  screen_->ChangeProgress(0.0f);
  step->ChangeProgress(5, 10);
  EXPECT_FLOAT_EQ(screen_->_ProgressBar->get_value(), 0.0f) << "ignored while the alert is up";

  // The bundles arrive (a repair, say) before the player presses the button.
  const std::string bundles = PersistentAssetsManager::One()->get_AssetBundlesPath() + "Module";
  std::filesystem::create_directories(bundles);
  std::filesystem::copy(Files::InstallFolder() + "/content/sample/AssetBundles/Module", bundles,
                        std::filesystem::copy_options::recursive);
  Click(std::string(kCommon) + "/PopBG/ConfirmBtn");
  EXPECT_FALSE(step->loadError);
  step->ChangeProgress(5, 10);
  EXPECT_FLOAT_EQ(screen_->_ProgressBar->get_value(), 0.5f);
  // Frames enough for another failure to bring its alert up again.
  Step(5);
  EXPECT_FALSE(Find(kCommon)) << "the manifest and the lua bundle loaded";
}

}  // namespace
