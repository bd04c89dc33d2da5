// The whole first start, from the splash to the Lua game, while one request of it at a time fails,
// stalls or answers garbage: the first such request only, or every one until the player is offered
// a retry. Each run must reach the game, or an alert whose button retries (a failed sign-in brings
// the sign-in button back instead); the retry, pressed once the fault is gone, must reach the game,
// and the settings and files the start writes must all be there at the end.
#include <gmock/gmock.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/files.h"
#include "base/json.h"
#include "support/dev_server.h"
#include "support/temp_folder.h"

namespace {

struct StartRequest {
  const char* host;
  const char* path;
};

// What a phone's first start asks of the server, in its order. The first test checks that a
// clean start asks exactly these, so that a new request cannot slip past the sweep.
constexpr StartRequest kStartRequests[] = {
    {"image", "/brightacre/motra/Assets/Config/Mobile/Release/StartUpConfig.json"},
    {"image", "/brightacre/data/loginbg.png"},
    {"image", "/update/1353/release/filelist.json"},
    {"image", "/update/1353/release/AssetsData/release.txt"},
    {"web", "/pelk/login"},
    {"web", "/cgi-bin/cgi_ios_checklogin"},
};

// How long a start may show neither the game nor a retry. A stalled download of the update is
// given up after four transfers that each moved nothing for 30 s.
constexpr int kWithinSeconds = 40;
constexpr int kWithinSecondsOfAStall = 150;

struct StartRun {
  int status = 0;
  std::string output;
  std::vector<std::string> alerts;  // each "alert: TEXT | BUTTON" and "offer: ..." line, in order
};

class StartUpFaults : public testing::Test {
 protected:
  StartUpFaults() : server_({"--release", Release()}) {}

  // Runs the journey on a fresh data folder. At each alert the server's faults are cleared before
  // the journey presses the alert's button.
  StartRun Start(int within = kWithinSeconds) {
    const std::string cleared = scratch_.Path() + "/cleared";
    std::string command = "LSAN_OPTIONS=detect_leaks=0 FARM_WITHIN=" + std::to_string(within) +
                          " FARM_CLEARED='" + cleared + "' " + Files::InstallFolder() +
                          "/bin/farm-drive --boot --platform 13" + " --deployment '" +
                          server_.DeploymentFile() + "' --data-dir '" + data_.Path() + "' '" +
                          FARM_FAULT_JOURNEY + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw FileError("cannot start farm-drive");
    StartRun run;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) {
      const std::string line = buffer;
      run.output += line;
      if (line.starts_with("alert: ") || line.starts_with("offer: ")) {
        run.alerts.push_back(line.substr(0, line.size() - 1));
        server_.ClearFaults();
        Files::WriteAtomically(cleared, "");
      }
    }
    run.status = pclose(pipe);
    return run;
  }

  static std::string Release() { return Files::InstallFolder() + "/content/sample/release-next"; }

  // The settings a first start writes, each of them there with the value the start gave it, and
  // the release's files installed as the release has them: a garbled answer is never kept.
  void ExpectEverySettingAndFile() const {
    const Json settings =
        ParseJson(Files::ReadText(data_.Path() + "/FarmAssetsData/PersistentDataConfig.json"));
    const Json& data = settings["AppData"];
    const Json release = ParseJson(Files::ReadText(Release() + "/filelist.json"));
    EXPECT_EQ(data.value("currentAssetsVersion", ""), release["version"].get<std::string>())
        << settings;
    EXPECT_EQ(data.value("firstExtractVersion", ""), data.value("currentAppVersion", "-"))
        << settings;
    EXPECT_EQ(data.value("PolicyLimit", ""), "1") << settings;
    EXPECT_NE(data.value("openid", ""), "") << settings;
    EXPECT_NE(data.value("uin", ""), "") << settings;
    for (const Json& file : release["files"]) {
      const std::string path = file["path"].get<std::string>();
      EXPECT_EQ(Files::ReadBytes(data_.Path() + "/FarmUpdateSourceSave/" + path),
                Files::ReadBytes(Release() + "/" + path))
          << path;
    }
  }

  DevServer server_;
  TempFolder data_;
  TempFolder scratch_;
};

TEST_F(StartUpFaults, ACleanStartAsksForTheSweptRequestsAndReachesTheGame) {
  const StartRun run = Start();
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.alerts, testing::IsEmpty()) << run.output;
  std::set<std::pair<std::string, std::string>> asked, swept;
  for (const Json& request : server_.Requests()) {
    asked.emplace(request["host"].get<std::string>(), request["path"].get<std::string>());
  }
  for (const StartRequest& request : kStartRequests) swept.emplace(request.host, request.path);
  EXPECT_EQ(asked, swept);
  ExpectEverySettingAndFile();
}

struct SweepCase {
  StartRequest request;
  const char* mode;
  bool once;  // the first such request only; else every one until the player is offered a retry
};

class StartUpFaultSweep : public StartUpFaults, public testing::WithParamInterface<SweepCase> {};

TEST_P(StartUpFaultSweep, ReachesTheGameOrAnAlertWhoseRetryReachesIt) {
  const SweepCase& sweep = GetParam();
  const std::string mode = sweep.mode;
  // "garbage" keeps the status and the length and turns every byte of the body.
  Json fault = {{"host", sweep.request.host},
                {"path", sweep.request.path},
                {"mode", mode == "garbage" ? "corrupt" : mode},
                {"count", sweep.once ? 1 : 0}};
  if (mode == "stall") fault["seconds"] = 300;
  server_.AddFault(fault);
  const StartRun run = Start(mode == "stall" ? kWithinSecondsOfAStall : kWithinSeconds);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_THAT(run.output, testing::HasSubstr("game: after"));
  for (const std::string& alert : run.alerts) {
    EXPECT_THAT(alert, testing::Not(testing::EndsWith("| "))) << "an alert without a button";
  }
  ExpectEverySettingAndFile();
  std::string outcome;
  for (const std::string& alert : run.alerts) outcome += alert + ", then ";
  std::printf("sweep: %s %s %s %s -> %s\n", sweep.request.host, sweep.request.path, sweep.mode,
              sweep.once ? "once" : "until retry", (outcome + "game").c_str());
}

std::vector<SweepCase> EveryCase() {
  std::vector<SweepCase> cases;
  for (const StartRequest& request : kStartRequests) {
    for (const char* mode : {"fail", "stall", "garbage"}) {
      for (const bool once : {true, false}) cases.push_back({request, mode, once});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EachRequest, StartUpFaultSweep, testing::ValuesIn(EveryCase()),
                         [](const testing::TestParamInfo<SweepCase>& info) {
                           std::string name = std::to_string(info.index) + "_";
                           for (const char c : std::string(info.param.request.path)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name + "_" + info.param.mode +
                                  (info.param.once ? "_once" : "_untilRetry");
                         });

}  // namespace
