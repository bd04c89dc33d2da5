#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "support/dev_server.h"
#include "support/temp_folder.h"

namespace {

struct DriveRun {
  int status;
  std::string output;
};

// One run of farm-drive with a journey of tests/journeys/desktop, in `workingFolder`, with its own
// data folder. The TLS library keeps process-wide state to the end, so the leak check stays off.
DriveRun Drive(const std::string& journey, const std::vector<std::string>& options,
               const std::string& workingFolder, const std::string& dataFolder) {
  std::string command = "cd '" + workingFolder + "' && LSAN_OPTIONS=detect_leaks=0 '" +
                        Files::InstallFolder() + "/bin/farm-drive' --data-dir '" + dataFolder + "'";
  for (const std::string& option : options) command += " '" + option + "'";
  command += std::string(" '") + FARM_DESKTOP_JOURNEYS + "/" + journey + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw FileError("cannot start farm-drive");
  DriveRun run{};
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  run.status = pclose(pipe);
  return run;
}

class DesktopJourney : public testing::Test {
 protected:
  DriveRun Run(const std::string& journey, const std::vector<std::string>& options) {
    return Drive(journey, options, working.Path(), data.Path());
  }

  TempFolder working;
  TempFolder data;
};

TEST_F(DesktopJourney, TheDebugOverlayShowsItsReadoutsAndKeepsItsSwitches) {
  const DriveRun run = Run("debug_overlay.lua", {"--build-kind", "debug"});
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
