/*
 * Checks the package lookups and the package install that PorvinFunction sends over the Android
 * bridge to a platform class. The fixture registers that class and starts an activity whose
 * context is plain JSON; the lookups then read their facts from this context. Whatever goes wrong
 * on the way, be it no activity, no context, a missing fact or no class, reaches the caller as an
 * empty optional. The bridge and the player are shared by the process, so the fixture takes down
 * what it set up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/files.h"
#include "base/json.h"
#include "base/native_library.h"
#include "engine/device/android_bridge.h"
#include "engine/device/android_player.h"
#include "engine/device/folders.h"
#include "sdk/cloud/porvin/cu_tovik_mobile_bridge.h"
#include "sdk/cloud/porvin/porvin_function.h"
#include "sdk/cloud/tovik/version_mgr.h"
#include "support/temp_folder.h"

namespace Nimbra::Porvin {
namespace {

// Start and Unregister must be given the same name, or the activity's class would stay on the
// bridge after the test.
const std::string kActivityClass = "com.example.game.MainActivity";

// The version code and the package name also form the expansion file's name:
// main.10203.com.example.game.obb.
Json Context() {
  return {{"packageName", "com.example.game"},
          {"versionCode", 10203},
          {"packageCodePath", "/install/package"},
          {"obbDir", "/storage/obb"}};
}

// The update class on the bridge with the game's activity, as the client starts them.
class PorvinFunctionTest : public ::testing::Test {
 protected:
  PorvinFunctionTest() {
    Files::CreateFolders(temp_.Path());
    // The host's data folder is set before the libraries restart, so that they start again on this
    // test's folder and the install log lands there.
    NativeLibraries::SetHost({.dataFolder = temp_.Path(), .appVersion = "1.0.0"});
    NativeLibraries::RestartLoaded();
    Engine::Folders::SetPersistentDataPath(temp_.Path());
    CuTovikMobileBridge::Register();
    Engine::AndroidPlayer::Start(Json{{"class", kActivityClass}}, Context());
  }

 public:
  // The body runs before temp_ is destroyed, so the persistent data path stops pointing at the
  // folder before the folder goes.
  ~PorvinFunctionTest() override {
    Engine::AndroidPlayer::Stop();
    Engine::AndroidBridge::Unregister(kActivityClass);
    Engine::AndroidBridge::Unregister(PorvinFunction::PlatformClass);
    Engine::Folders::SetPersistentDataPath("");
  }

 protected:
  // The library's installer adds one line for each package, with the path relative to the data
  // folder.
  std::string InstallLog() { return Files::ReadText(temp_ / "FarmUpdateTemp/install.log"); }

  TempFolder temp_;
};

TEST_F(PorvinFunctionTest, LookupsReadThePackageFactsOfTheActivitysContext) {
  EXPECT_EQ(PorvinFunction::GetCurrentVersionApkPath(), "/install/package");
  EXPECT_EQ(PorvinFunction::GetCurrentVersionObbPath(), "/storage/obb");
  EXPECT_EQ(PorvinFunction::GetCurrentVersionCode(), "10203");
  EXPECT_EQ(PorvinFunction::GetCurrentBundleId(), "com.example.game");
  // This one does not come from the context: it is the persistent data path that the fixture set.
  EXPECT_EQ(PorvinFunction::GetCurrentSDCardPath(), temp_.Path());
  // The first flag picks the installed package over the expansion file, and the second then picks
  // main or patch. With the first flag true, no version code is needed.
  EXPECT_EQ(PorvinFunction::GetFirstExtractWzqPath(true, true),
            "apk:///install/package?assets/first_source.png");
  EXPECT_EQ(PorvinFunction::GetFirstExtractWzqPath(false, true),
            "apk:///storage/obb/main.10203.com.example.game.obb?assets/first_source.png");
  EXPECT_EQ(PorvinFunction::GetFirstExtractWzqPath(false, false),
            "apk:///storage/obb/patch.10203.com.example.game.obb?assets/first_source.png");
}

TEST_F(PorvinFunctionTest, AContextTheClassCannotReadGivesNothing) {
  Json context = Context();
  context.erase("versionCode");
  // An empty text counts as a missing fact, just like the erased version code.
  context["obbDir"] = "";
  // Starting again replaces the context that the fixture gave.
  Engine::AndroidPlayer::Start(Json{{"class", kActivityClass}}, context);
  EXPECT_EQ(PorvinFunction::GetCurrentVersionCode(), std::nullopt);
  EXPECT_EQ(PorvinFunction::GetCurrentVersionObbPath(), std::nullopt);
  EXPECT_EQ(PorvinFunction::GetFirstExtractWzqPath(false, true), std::nullopt);
  EXPECT_EQ(PorvinFunction::GetCurrentBundleId(), "com.example.game");
  // Built from the package path alone, so the missing version code and folder do not affect it.
  EXPECT_TRUE(PorvinFunction::GetFirstExtractWzqPath(true, true).has_value());
}

TEST_F(PorvinFunctionTest, WithoutAnActivityOrItsContextNothingIsAskedOrInstalled) {
  // Run for two states: an activity with a null context, and no activity at all.
  const auto nothing = [] {
    EXPECT_EQ(PorvinFunction::GetCurrentVersionApkPath(), std::nullopt);
    EXPECT_EQ(PorvinFunction::GetCurrentVersionObbPath(), std::nullopt);
    EXPECT_EQ(PorvinFunction::GetCurrentVersionCode(), std::nullopt);
    EXPECT_EQ(PorvinFunction::GetCurrentBundleId(), std::nullopt);
    EXPECT_EQ(PorvinFunction::GetCurrentSDCardPath(), std::nullopt);
    EXPECT_EQ(PorvinFunction::GetFirstExtractWzqPath(true, true), std::nullopt);
    EXPECT_EQ(PorvinFunction::InstallApk("/data/new.apk"), std::nullopt);
    // The version manager turns the empty answer into a plain false.
    EXPECT_FALSE(TovikMobile::VersionMgr().InstallApk("/data/new.apk"));
  };
  Engine::AndroidPlayer::Start(Json{{"class", kActivityClass}}, Json());
  nothing();
  Engine::AndroidPlayer::Stop();
  EXPECT_TRUE(Engine::AndroidPlayer::CurrentActivity().is_null());
  nothing();
  // The missing log shows that no install request reached the library in either state.
  EXPECT_FALSE(Files::Exists(temp_ / "FarmUpdateTemp/install.log"));
}

TEST_F(PorvinFunctionTest, InstallingHandsThePackageToTheLibrarysInstallerWhichInstallsNothing) {
  const std::string package = temp_ / "FarmUpdateTemp/app.apk";
  const std::optional<std::int32_t> answer = PorvinFunction::InstallApk(package);
  ASSERT_TRUE(answer.has_value());
  // An answer that is present but not zero means that the installer was reached and did not
  // install; an empty optional would mean that it was never asked.
  EXPECT_NE(*answer, 0);
  EXPECT_EQ(InstallLog(), "FarmUpdateTemp/app.apk\n");

  // False would also be the answer if nothing had been called, so the second line in the log is
  // what proves that the request arrived.
  EXPECT_FALSE(TovikMobile::VersionMgr().InstallApk(package));
  EXPECT_EQ(InstallLog(), "FarmUpdateTemp/app.apk\nFarmUpdateTemp/app.apk\n");
}

TEST_F(PorvinFunctionTest, TheClassAnsweringErrorOrNotBeingThereGivesNothing) {
  // Replaces one method of the registered class. The text "error" is its way to report failure and
  // must not be taken for a path.
  Engine::AndroidBridge::RegisterMethod(PorvinFunction::PlatformClass, "GetSDCardPath",
                                        [](const Json&) { return Json("error"); });
  EXPECT_EQ(PorvinFunction::GetCurrentSDCardPath(), std::nullopt);
  // With the class gone, lookups and installs fail even though the activity and its context are
  // still there.
  Engine::AndroidBridge::Unregister(PorvinFunction::PlatformClass);
  EXPECT_EQ(PorvinFunction::GetCurrentVersionApkPath(), std::nullopt);
  EXPECT_EQ(PorvinFunction::InstallApk(temp_ / "app.apk"), std::nullopt);
}

}  // namespace
}  // namespace Nimbra::Porvin
