// A kill or a fault at every file-system step of an update, then a new start.

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "base/files.h"
#include "base/native_library.h"
#include "native/nimbra/update_harness.h"

namespace {

// Updates one installed release to another again and again, with a fault set at a different
// file-system step each time. A clean run first gives the number of steps; each later pass
// restores the old data, sets the fault, runs the update and restarts the library. After the
// restart the installed version decides which of the two file sets must be there in full.
const Contents kOld = {{"AssetsData/a.txt", "alpha"},
                       {"AssetsData/Config/b.json", "{\"b\":1}"},
                       {"AssetsData/Lua/c.lua", std::string(70000, 'c')},
                       {"AssetsData/gone.txt", "old"}};
// Against the old set, one file stays, b.json grows, c.lua changes at equal size, d.lua is added
// and gone.txt is dropped.
const Contents kNew = {{"AssetsData/a.txt", "alpha"},
                       {"AssetsData/Config/b.json", "{\"b\":22}"},
                       {"AssetsData/Lua/c.lua", std::string(70000, 'd')},
                       {"AssetsData/Lua/new/d.lua", "return 4"}};

std::vector<std::string> OnlyIn(const Contents& files, const Contents& other) {
  std::vector<std::string> paths;
  for (const auto& [path, text] : files) {
    if (!other.contains(path)) paths.push_back(path);
  }
  return paths;
}

class SwitchSweepTest : public UpdaterTest {};

TEST_F(SwitchSweepTest, AKillOrAFaultAtAnyStepLeavesTheWholeOldOrTheWholeNewRelease) {
  InstallFirst("1.0.0", kOld);
  Publish(Pack("new", "1.0.0.2", kNew));
  Snapshot();
  {
    // Same configuration as in the sweep below, since the step count is only useful if both do the
    // same work.
    UpdateRun clean(SourceConfig(1));
    clean.Through();
    ASSERT_TRUE(clean.reports().success);
  }
  const int64_t steps = NATIVE_CALL("nimbra", nimbra_test_Steps)();
  ASSERT_GT(steps, 10);

  for (const int fault : {-1, EIO, ENOSPC}) {
    // The extra pass sets the fault one past the clean run's count: with 12 steps, the passes go
    // from 1 to 13.
    for (int64_t step = 1; step <= steps + 1; ++step) {
      SCOPED_TRACE(fmt::format("{} at step {}", fault, step));
      Restore();
      NATIVE_CALL("nimbra", nimbra_test_SetFault)(step, fault);
      bool succeeded = false;
      {
        UpdateRun run(SourceConfig(1));
        run.Through();
        // A faulted run must still report an end, either success or error, and not hang until the
        // poll's time limit.
        ASSERT_TRUE(run.reports().Ended());
        succeeded = run.reports().success;
      }
      NATIVE_CALL("nimbra", nimbra_test_Restart)();

      EXPECT_FALSE(Files::Exists(Helvar() + "/journal.json"));
      const std::string version = InstalledVersion();
      if (version == "1.0.0.2") {
        ExpectResources(kNew, OnlyIn(kOld, kNew));
      } else {
        EXPECT_EQ(version, "1.0.0.1");
        // Success must not be reported while the old release is in place. The reverse is allowed:
        // the new version may be installed although the run reported no success.
        EXPECT_FALSE(succeeded);
        ExpectResources(kOld, OnlyIn(kNew, kOld));
      }
      // A failed assertion inside a helper returns only from that helper, so the sweep is stopped
      // here at the first bad step.
      if (HasFailure()) return;
    }
  }
}

}  // namespace
