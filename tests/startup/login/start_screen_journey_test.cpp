/*
 * Starts the farm-drive program as a separate process against a development server owned by the
 * fixture, and judges the runs by exit status and, in some tests, by printed text. Drive puts the
 * journey's Lua script, the server's deployment file and the data folder on one command line. The
 * data folder outlives a single run, so a test can chain two starts, while the loops that need a
 * fresh start delete it between runs. Faults and releases have to be in place on the server before
 * the run that should meet them.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "base/files.h"
#include "base/json.h"
#include "support/dev_server.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;

// The trailing * leaves the file name open, so the faults below need not know which file of the
// folder is requested.
constexpr const char* kConfigPath = "/brightacre/motra/Assets/Config/Mobile/*";

/// The start screen's journeys, each a start of farm-drive against a development server that
/// offers the next sample release, with the first sample archive in the application package.
class StartScreenJourney : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the server, its faults and the data folder
  // are not shared between tests.
  StartScreenJourney()
      : server_({"--release", Files::InstallFolder() + "/content/sample/release-next"}) {}

  void SetUp() override {
    // The client's package beside its programs holds the first sample archive (the build puts it
    // there).
    const std::string sample = Files::InstallFolder() + "/content/sample";
    // Read from the same release folder the server is given, so the version the scripts receive
    // follows the sample when it is rebuilt.
    nextVersion_ = ParseJson(Files::ReadText(sample + "/release-next/filelist.json"))["version"]
                       .get<std::string>();
  }

  // Builds one shell line: environment assignments, the program, its options, then the script
  // path. For Drive("version_queries", {{"FARM_QUERY", "client"}, {"FARM_FAILS", "0"}}) the extra
  // part is FARM_FAILS='0' FARM_QUERY='client', in the map's sorted order. Values stand in single
  // quotes, so they must not contain one.
  DriveRun Drive(const std::string& journey, const std::map<std::string, std::string>& env = {}) {
    std::string command = "LSAN_OPTIONS=detect_leaks=0 FARM_JOURNEYS='" +
                          std::string(FARM_START_SCREEN_JOURNEYS) +
                          "' FARM_NEXT_VERSION=" + nextVersion_ + " FARM_SHOTS='" + shots_ + "'";
    // These have to precede the program's name; after it the shell would pass them as arguments
    // instead of setting the environment.
    for (const auto& [name, value] : env) command += " " + name + "='" + value + "'";
    // The same data folder goes to each run of a test, which lets a later run find what an earlier
    // one saved. 2>&1 merges the error stream into the output that the tests search and print on
    // failure.
    command += " " + Files::InstallFolder() + "/bin/farm-drive --deployment '" +
               server_.DeploymentFile() + "' --data-dir '" + data_.Path() + "' '" +
               FARM_START_SCREEN_JOURNEYS + "/" + journey + ".lua' 2>&1";
    return RunCommand(command);
  }

  // Leaves the data folder as a completed first start does, for tests about a later start. It
  // returns void because ASSERT_EQ can only be used in such a function.
  void FirstRun() {
    const DriveRun run = Drive("first_run");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("first run reached sign-in"));
  }

  // Declared before the server and therefore destroyed after it, as members go in reverse order.
  TempFolder data_;
  DevServer server_;
  std::string nextVersion_;
  // Set FARM_SHOTS to a folder to keep the journeys' screenshots.
  std::string shots_ = std::getenv("FARM_SHOTS") ? std::getenv("FARM_SHOTS") : "";
};

// The second run depends on the files the first left in the data folder; with an empty folder it
// would be another first run.
TEST_F(StartScreenJourney, AFirstRunUpdatesAndASecondGoesStraightToSignIn) {
  FirstRun();
  const DriveRun second = Drive("second_run");
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_THAT(second.output, HasSubstr("went straight to sign-in"));
}

TEST_F(StartScreenJourney, AFailedDownloadIsRetriedWithTheAlertsButton) {
  // With a count of 1 the fault is spent on one request, so the retry can succeed.
  server_.AddFault({{"host", "image"}, {"path", kConfigPath}, {"mode", "fail"}, {"count", 1}});
  const DriveRun run = Drive("server_down");
  ASSERT_EQ(run.status, 0) << run.output;
}

TEST_F(StartScreenJourney, TheWatchdogSpeaksOnItsEleventhTickAndStartsNoDownload) {
  server_.AddFault({{"host", "image"}, {"path", kConfigPath}, {"mode", "stall"}, {"seconds", 2}});
  const DriveRun run = Drive("watchdog");
  ASSERT_EQ(run.status, 0) << run.output;
}

// The server answers normally here, so the failure has to come from the content: text that is no
// JSON, JSON without an Android entry, and an entry whose version "1.x" is not numeric.
TEST_F(StartScreenJourney, AConfigurationThatIsNoneCountsAsAFailedDownload) {
  for (const std::string body :
       {"not json", R"({"MobileVersion": {"iOS": []}})",
        R"({"MobileVersion": {"Android": [{"ProgramVersion": "1.x", "SourceVersion": "1.0"}]}})"}) {
    // Drops a fault the previous round may have left unspent, which could otherwise answer with
    // the wrong body.
    server_.ClearFaults();
    server_.AddFault({{"host", "image"},
                      {"path", kConfigPath},
                      {"mode", "answer"},
                      {"body", body},
                      {"count", 1}});
    const DriveRun run = Drive("bad_config");
    ASSERT_EQ(run.status, 0) << body << "\n" << run.output;
    // Removes the whole folder so that the next body again meets a start without saved data.
    std::filesystem::remove_all(data_.Path());
  }
}

// Two queries, each with and without a failure, make four runs. FARM_FAILS tells the script which
// case it is in and has to agree with the fault set here.
TEST_F(StartScreenJourney, ScriptsMayAskForTheVersionsThemselvesAndRetryAFailure) {
  const struct {
    const char* query;
    const char* path;
  } queries[] = {{"client", kConfigPath}, {"server", "/cgi-bin/cgi_multipkg"}};
  for (const auto& each : queries) {
    for (const char* fails : {"0", "1"}) {
      server_.ClearFaults();
      if (std::string(fails) == "1") {
        // Any host matches, so one fault serves both queries although their paths differ.
        server_.AddFault({{"host", "*"}, {"path", each.path}, {"mode", "fail"}, {"count", 1}});
      }
      const DriveRun run =
          Drive("version_queries", {{"FARM_QUERY", each.query}, {"FARM_FAILS", fails}});
      ASSERT_EQ(run.status, 0) << each.query << " " << fails << "\n" << run.output;
      std::filesystem::remove_all(data_.Path());
    }
  }
}

// The release host offers an application package too; `minimum` makes older applications
// update.
void OfferApplication(const DevServer& server, const TempFolder& scratch, const char* minimum) {
  // The release is packed anew inside the server's static folder, after clearing what was there,
  // so nothing of a former release mixes with it.
  const std::string release = server.StaticFolder() + "/update/1353/release";
  std::filesystem::remove_all(release);
  const std::string package = scratch.Path() + "/farm-1.0.1.apk";
  Files::WriteAtomically(package, "a package of the next application");
  // A null minimum leaves the option out, while "1.0.1" appends --min-app-version 1.0.1. The test
  // for null comes first because a std::string must not be built from a null pointer.
  const std::string command =
      "'" + Files::InstallFolder() + "/bin/farm-pack' release --from '" + Files::InstallFolder() +
      "/content/sample/release-stage' --to '" + release + "' --version 1.0.1.1 --app '" + package +
      "' --app-version 1.0.1" + (minimum ? std::string(" --min-app-version ") + minimum : "") +
      " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

TEST_F(StartScreenJourney, AnOptionalApplicationUpdateCanBeDeclined) {
  TempFolder scratch;
  OfferApplication(server_, scratch, nullptr);
  const DriveRun run = Drive("app_update");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("the optional update was declined"));
}

// The minimum equals the offered version 1.0.1, so an older application may not carry on without
// the update.
TEST_F(StartScreenJourney, DecliningAForcedApplicationUpdateQuits) {
  TempFolder scratch;
  OfferApplication(server_, scratch, "1.0.1");
  const DriveRun run = Drive("app_update", {{"FARM_FORCED", "1"}});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("the forced update was declined"));
}

// The first run has to come before the removal, since it puts the file in place; the next start
// then finds saved data with one file gone.
TEST_F(StartScreenJourney, AMissingConfigurationFileIsRepairedAndReadAgain) {
  FirstRun();
  std::filesystem::remove(data_.Path() + "/FarmUpdateSourceSave/AssetsData/Config/others.xml");
  const DriveRun run = Drive("missing_config");
  ASSERT_EQ(run.status, 0) << run.output;
}

}  // namespace
