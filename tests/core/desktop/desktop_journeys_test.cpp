// The journeys of tests/journeys/desktop, each in a farm-drive of its own with the options, the
// server and the working folder it needs; what the server saw is checked here afterwards.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"
#include "base/json.h"
#include "support/dev_server.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

using testing::ElementsAre;

class DesktopJourney : public testing::Test {
 protected:
  // farm-drive with the journey in the working folder; `environment` holds "NAME=value" texts.
  // The TLS library keeps process-wide state to the end, so the leak check stays off.
  DriveRun Run(const std::string& journey, const std::vector<std::string>& options,
               const std::vector<std::string>& environment = {}) {
    std::string command = "cd '" + working.Path() + "' && env LSAN_OPTIONS=detect_leaks=0";
    for (const std::string& variable : environment) command += " '" + variable + "'";
    command += " '" + Files::InstallFolder() + "/bin/farm-drive' --data-dir '" + data.Path() + "'";
    for (const std::string& option : options) command += " '" + option + "'";
    command += std::string(" '") + FARM_DESKTOP_JOURNEYS + "/" + journey + "' 2>&1";
    return RunCommand(command);
  }

  TempFolder working;
  TempFolder data;
};

// The paths of the server's record of requests that start with `prefix`, with their form field
// `field` when one is named.
std::vector<std::string> Seen(const DevServer& server, const std::string& prefix,
                              const std::string& field = "") {
  std::vector<std::string> seen;
  for (const Json& request : server.Requests()) {
    const std::string path = request["path"].get<std::string>();
    if (!path.starts_with(prefix)) continue;
    seen.push_back(field.empty() ? path : request["form"].value(field, std::string()));
  }
  return seen;
}

// Makes a bundle with one text asset "greeting" and gives its file.
std::string MakeBundle(const TempFolder& folder, const std::string& version) {
  const std::string source = folder / ("src-" + version);
  Files::WriteAtomically(source + "/Module/farm/greeting.txt", "hello from " + version);
  const std::string command =
      fmt::format("'{}/bin/farm-pack' bundle --from '{}' --to '{}' > /dev/null 2>&1",
                  Files::InstallFolder(), source, folder / ("out-" + version));
  if (std::system(command.c_str()) != 0) throw FileError("farm-pack failed for " + version);
  return folder / ("out-" + version + "/Module/farm");
}

TEST_F(DesktopJourney, TheDebugOverlayShowsItsReadoutsAndKeepsItsSwitches) {
  const DriveRun run = Run("debug_overlay.lua", {"--build-kind", "debug"});
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(DesktopJourney, NamesAreAskedOnceInABatchAndPortraitsDownloadedOnce) {
  DevServer server;
  server.AddFault({{"host", "cgi"},
                   {"path", "/cgi-bin/query?act=2010029"},
                   {"mode", "answer"},
                   {"body", R"({"ecode": "-3"})"}});
  server.AddFault({{"host", "cgi"}, {"path", "/cgi-bin/query?act=2010029"}, {"mode", "fail"}});
  server.AddFault({{"host", "avatar2"}, {"path", "/orvale/13/*"}, {"mode", "fail"}, {"count", 0}});
  const DriveRun run = Run("player_names.lua", {"--deployment", server.DeploymentFile()});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(Seen(server, "/cgi-bin/query", "uinlist"), ElementsAre("1", "2", "5,7,11", "5,7,11"));
  EXPECT_THAT(Seen(server, "/orvale/"),
              ElementsAre("/orvale/7/7/100", "/orvale/5/5/100", "/orvale/13/13/100"));
}

TEST_F(DesktopJourney, TheBundleCacheKeepsBundlesByHashAndDownloadsOnlyChangedOnes) {
  DevServer server;
  TempFolder packed;
  const std::string bundles = server.StaticFolder() + "/bundles/";
  Files::CreateFolders(bundles);
  std::filesystem::copy_file(MakeBundle(packed, "v1"), bundles + "farm-v1");
  std::filesystem::copy_file(MakeBundle(packed, "v2"), bundles + "farm-v2");
  Files::WriteAtomically(bundles + "not-a-bundle", "plain text, no bundle");
  const DriveRun run =
      Run("bundle_cache.lua", {"--platform", "10", "--deployment", server.DeploymentFile()},
          {"FARM_BUNDLE_ROOT=" + server.Url("image") + "/bundles/",
           "FARM_BUNDLE_V1=" + bundles + "farm-v1"});
  ASSERT_EQ(run.status, 0) << run.output;
  // v2 four times: changed, vanished, damaged, and after the index was damaged.
  EXPECT_THAT(Seen(server, "/bundles/"),
              ElementsAre("/bundles/farm-v1", "/bundles/farm-v2", "/bundles/farm-v2",
                          "/bundles/farm-v2", "/bundles/not-a-bundle", "/bundles/farm-v2"));
}

TEST_F(DesktopJourney, TheMicroClientStartsFromTheWorkingFolderWithoutArguments) {
  const DriveRun run = Run("micro_client.lua", {"--platform", "10"},
                           {std::string("FARM_MICRO_CLIENT=") + FARM_MICRO_CLIENT_STAND_IN});
  ASSERT_EQ(run.status, 0) << run.output;
  std::string note;
  for (int i = 0; i < 500 && note.empty(); ++i) {
    if (Files::Exists(working / "micro_client_ran.txt")) {
      note = Files::ReadText(working / "micro_client_ran.txt");
    }
    if (note.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(note, "arguments 0\n");
}

}  // namespace
