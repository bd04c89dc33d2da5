/*
 * Breaks off a resource update at each of its native steps in turn and checks that the resource
 * folder then holds one whole release, with no stored version ahead of it. An undisturbed run
 * first counts the steps. Each round then puts back the same starting folder, sets the fault, runs
 * the update and restarts before it looks at the files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/facade/farm_application.h"
#include "startup/update/update_fixture.h"

namespace {

const std::map<std::string, std::string> kOld = {
    {"lua/main.lua", "return 1"}, {"lua/gone.lua", "x"}, {"config/a.xml", "<a/>"}};
const std::map<std::string, std::string> kNew = {
    {"lua/main.lua", "return 2"}, {"lua/more.lua", "y"}, {"config/a.xml", "<b/>"}};

class UpdateKillSweepTest : public UpdateTest {
 protected:
  void Snapshot() {
    std::filesystem::copy(Data(""), temp_ / "snapshot", std::filesystem::copy_options::recursive);
  }

  // Also clears the records, since an alert left from the last round would end the next wait at
  // once.
  void Restore() {
    std::filesystem::remove_all(Data(""));
    std::filesystem::copy(temp_ / "snapshot", Data(""), std::filesystem::copy_options::recursive);
    // The settings are read once, when the store is made: a new start makes it again.
    NewStart();
    alerts_.clear();
    ends_ = 0;
    Listen();
  }

  void NewStart() {
    PersistentAssetsManager::One()->Dispose();
    FarmApplication::One()->Dispose();
  }

  // The release that the resource folder holds, whole; "" for a mix.
  std::string FilesVersion() {
    // Both directions are needed: each file of the release with its own text, and no file that
    // only the other one has. All of kNew with gone.lua still present is therefore a mix.
    const auto holds = [&](const std::map<std::string, std::string>& release,
                           const std::map<std::string, std::string>& other) {
      for (const auto& [path, text] : release) {
        if (!Files::IsFile(Resources(path)) || Files::ReadText(Resources(path)) != text) {
          return false;
        }
      }
      for (const auto& [path, text] : other) {
        if (!release.contains(path) && Files::Exists(Resources(path))) return false;
      }
      return true;
    };
    if (holds(kOld, kNew)) return "1.0.0.1";
    if (holds(kNew, kOld)) return "1.0.0.2";
    return "";
  }
};

TEST_F(UpdateKillSweepTest, AKillAtAnyStepLeavesOneWholeReleaseAndNoVersionAheadOfIt) {
  Install("1.0.0.1", kOld);
  Publish("1.0.0.2", kNew);
  // Taken before the counting run, which moves the data folder on to 1.0.0.2.
  Snapshot();
  NATIVE_CALL("nimbra", nimbra_test_SetFault)(0, 0);
  manager_->UpdateSource();
  ASSERT_TRUE(UntilEndOrAlert());
  ASSERT_EQ(ends_, 1);
  const std::int64_t steps = NATIVE_CALL("nimbra", nimbra_test_Steps)();
  ASSERT_GT(steps, 5);

  bool sawOld = false;
  bool sawNew = false;
  // The last round lies one past the counted steps, beyond the end of the update.
  for (std::int64_t step = 1; step <= steps + 1; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    Restore();
    NATIVE_CALL("nimbra", nimbra_test_SetFault)(step, -1);
    manager_->UpdateSource();
    ASSERT_TRUE(UntilEndOrAlert());
    manager_->StopUpdateService();
    // The next start of the process, which runs no update.
    NATIVE_CALL("nimbra", nimbra_test_Restart)();
    NewStart();

    const std::string files = FilesVersion();
    ASSERT_NE(files, "") << "a mix of releases";
    const std::string stored = Stored("currentAssetsVersion");
    // New files under the old version are allowed, because the version is stored after the switch;
    // the new version over old files is not.
    if (stored == "1.0.0.2") {
      EXPECT_EQ(files, "1.0.0.2");
    } else {
      EXPECT_EQ(stored, "1.0.0.1");
    }
    (files == "1.0.0.2" ? sawNew : sawOld) = true;
  }
  // Both outcomes must occur, or the sweep did not reach both sides of the switch.
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
}

}  // namespace
