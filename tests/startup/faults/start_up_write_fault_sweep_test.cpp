// The whole start, from the splash to the Lua game, while one file write of it at a time fails:
// that write only, or every one from it on, as a broken or full disk would, until the player is
// offered a retry. Swept over a first start on an empty data folder and over a second start on
// the folder a first one left. Each run must reach the game, or an alert whose button retries (a
// failed sign-in brings the sign-in button back instead), and the retry, with the writes working
// again, must reach the game. The settings written before must all be there at the end, and a
// later start without faults must reach the game.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/json.h"
#include "support/dev_server.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// How long a start may show neither the game nor a retry.
constexpr int kWithinSeconds = 40;

struct StartRun {
  DriveRun drive;
  int writes = 0;                   // as farm-drive counted them
  std::vector<std::string> alerts;  // each "alert: ..." and "offer: ..." line, in order
  std::vector<std::string> faults;  // each "write fault N: ACTION PATH" line
  std::vector<std::string> listed;  // under --count-writes, "ACTION PATH" of each write in turn
  bool ReachedTheGame() const {
    return drive.status == 0 && drive.output.find("\ngame: after") != std::string::npos;
  }
};

std::string Settings(const std::string& data) {
  return data + "/FarmAssetsData/PersistentDataConfig.json";
}

std::string Release() { return Files::InstallFolder() + "/content/sample/release-next"; }

class StartUpWriteFaults : public testing::Test {
 protected:
  StartUpWriteFaults() : server_({"--release", Release()}) {
    // The journey waits for this file before it retries; with no server faults to clear, it is
    // there from the start, and the journey lifts the write faults before each retry.
    Files::WriteAtomically(Cleared(), "");
  }

  std::string Cleared() const { return scratch_.Path() + "/cleared"; }

  // One start on `data` with farm-drive's write options.
  StartRun Start(const std::string& data, const std::string& writeOptions) const {
    StartRun run;
    run.drive = RunCommand(
        "LSAN_OPTIONS=detect_leaks=0 FARM_WITHIN=" + std::to_string(kWithinSeconds) +
        " FARM_CLEARED='" + Cleared() + "' " + Files::InstallFolder() +
        "/bin/farm-drive --boot --platform 13" + " --deployment '" + server_.DeploymentFile() +
        "' --data-dir '" + data + "' " + writeOptions + " '" + FARM_FAULT_JOURNEY + "' 2>&1");
    static const std::regex kWrites("^writes: (\\d+)$");
    static const std::regex kListed("^write \\d+: (.*)$");
    std::smatch match;
    size_t start = 0;
    while (start < run.drive.output.size()) {
      size_t end = run.drive.output.find('\n', start);
      if (end == std::string::npos) end = run.drive.output.size();
      const std::string line = run.drive.output.substr(start, end - start);
      start = end + 1;
      if (line.starts_with("alert: ") || line.starts_with("offer: ")) run.alerts.push_back(line);
      if (line.starts_with("write fault ")) run.faults.push_back(line);
      if (std::regex_match(line, match, kListed)) run.listed.push_back(match[1]);
      if (std::regex_match(line, match, kWrites)) run.writes = std::stoi(match[1]);
    }
    return run;
  }

  // What is amiss with the settings on `data`, or nothing. The file must read, if it is there,
  // and keep the values of `before`; when `whole`, it must hold every setting a first start
  // writes, each with the value the start gave it.
  static std::string SettingsProblems(const std::string& data, const Json& before, bool whole) {
    if (!whole && before.is_null() && !Files::Exists(Settings(data))) return "";
    Json settings;
    try {
      settings = ParseJson(Files::ReadText(Settings(data)));
    } catch (const std::exception& failure) {
      return std::string("the settings do not read: ") + failure.what() + "\n";
    }
    const Json& app = settings["AppData"];
    std::string problems;
    auto expect = [&](bool holds, const std::string& what) {
      if (!holds) problems += what + " in " + settings.dump() + "\n";
    };
    if (whole) {
      const Json release = ParseJson(Files::ReadText(Release() + "/filelist.json"));
      expect(app.value("currentAssetsVersion", "") == release["version"].get<std::string>(),
             "not the release's version");
      expect(app.value("firstExtractVersion", "") == app.value("currentAppVersion", "-"),
             "no first extraction of this version");
      expect(app.value("PolicyLimit", "") == "1", "no consent");
      expect(!app.value("openid", "").empty() && !app.value("uin", "").empty(), "no account");
    }
    if (!before.is_null()) {
      for (const auto& [key, value] : before["AppData"].items()) {
        expect(app.contains(key) && app[key] == value, key + " lost or changed");
      }
    }
    return problems;
  }

  // The numbers of the writes to sweep: each write of the clean run, but of the update's steps
  // on each file of a release (staged, moved into place) only the first of its kind in each
  // folder, since the updater's own sweeps fail each of its steps. Writes on other threads may
  // come in another order, or one more or fewer: the sweep goes a little past the count.
  static std::vector<int> Swept(const StartRun& clean) {
    std::set<std::string> kinds;
    std::vector<int> numbers;
    for (size_t i = 0; i < clean.listed.size(); ++i) {
      const std::string& write = clean.listed[i];
      const bool ofAReleaseFile = std::ranges::any_of(
          std::initializer_list<std::string_view>{"/FarmUpdateTemp/stage/",
                                                  "/FarmUpdateTemp/parts/",
                                                  "/FarmUpdateSourceSave/AssetsData/"},
          [&](std::string_view folder) { return write.find(folder) != std::string::npos; });
      if (!ofAReleaseFile || kinds.insert(write.substr(0, write.rfind('/'))).second) {
        numbers.push_back(static_cast<int>(i) + 1);
      }
    }
    numbers.push_back(clean.writes + 1);
    numbers.push_back(clean.writes + 2);
    return numbers;
  }

  static void Copy(const std::string& from, const std::string& to) {
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }

  DevServer server_;
  TempFolder scratch_;
};

struct SweepCase {
  bool second;  // a second start, on the data folder a clean first start left; else a first one
  bool onward;  // every write from the failing one on fails, until the player retries
  int shard;    // sweeps writes shard, shard + shards, ... so that the shards run side by side
  int shards;
};

class StartUpWriteFaultSweep : public StartUpWriteFaults,
                               public testing::WithParamInterface<SweepCase> {};

TEST_P(StartUpWriteFaultSweep, ReachesTheGameOrARetryAndLosesNoSetting) {
  const SweepCase& sweep = GetParam();
  TempFolder seed;
  Json before;
  if (sweep.second) {
    const StartRun first = Start(seed.Path(), "");
    ASSERT_TRUE(first.ReachedTheGame()) << first.drive.output;
    ASSERT_EQ(SettingsProblems(seed.Path(), Json(), true), "");
    before = ParseJson(Files::ReadText(Settings(seed.Path())));
  }
  TempFolder counted;
  Copy(seed.Path(), counted.Path());
  const StartRun clean = Start(counted.Path(), "--count-writes");
  ASSERT_TRUE(clean.ReachedTheGame()) << clean.drive.output;
  ASSERT_THAT(clean.alerts, testing::IsEmpty()) << clean.drive.output;
  ASSERT_GT(clean.writes, 0) << clean.drive.output;
  ASSERT_EQ(clean.listed.size(), static_cast<size_t>(clean.writes)) << clean.drive.output;

  const std::vector<int> swept = Swept(clean);
  for (size_t i = sweep.shard; i < swept.size(); i += sweep.shards) {
    const int n = swept[i];
    SCOPED_TRACE("write " + std::to_string(n) + (sweep.onward ? " onward" : " once"));
    TempFolder data;
    Copy(seed.Path(), data.Path());
    const StartRun faulted =
        Start(data.Path(), "--fail-write " + std::to_string(n) + (sweep.onward ? " --onward" : ""));
    EXPECT_TRUE(faulted.ReachedTheGame()) << faulted.drive.output;
    for (const std::string& alert : faulted.alerts) {
      EXPECT_THAT(alert, testing::Not(testing::EndsWith("| "))) << "an alert without a button";
    }
    // Once the player has retried, or when the one failed write was all, the writes that follow
    // go through and must leave every setting in place.
    const bool recovered = !sweep.onward || !faulted.alerts.empty();
    EXPECT_EQ(SettingsProblems(data.Path(), before, recovered && faulted.ReachedTheGame()), "");
    const StartRun later = Start(data.Path(), "");
    EXPECT_TRUE(later.ReachedTheGame()) << later.drive.output;
    EXPECT_THAT(later.alerts, testing::IsEmpty()) << later.drive.output;
    EXPECT_EQ(SettingsProblems(data.Path(), before, true), "");

    std::string outcome;
    for (const std::string& alert : faulted.alerts) outcome += alert + ", then ";
    if (i == static_cast<size_t>(sweep.shard)) {
      std::printf("%s start: %d writes, %zu swept\n", sweep.second ? "second" : "first",
                  clean.writes, swept.size());
    }
    std::printf("sweep: %s -> %s\n",
                faulted.faults.empty() ? "(no write failed)" : faulted.faults.front().c_str(),
                (outcome + (faulted.ReachedTheGame() ? "game" : "no game")).c_str());
  }
}

// A first start writes a hundred and more times; its shards run side by side.
constexpr int kFirstStartShards = 16;

std::vector<SweepCase> EveryCase() {
  std::vector<SweepCase> cases;
  for (const bool onward : {false, true}) {
    for (int shard = 0; shard < kFirstStartShards; ++shard) {
      cases.push_back({false, onward, shard, kFirstStartShards});
    }
    cases.push_back({true, onward, 0, 1});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EachWrite, StartUpWriteFaultSweep, testing::ValuesIn(EveryCase()),
                         [](const testing::TestParamInfo<SweepCase>& info) {
                           const SweepCase& sweep = info.param;
                           return std::string(sweep.second ? "SecondStart" : "FirstStart") +
                                  (sweep.onward ? "_Onward" : "_Once") + "_Shard" +
                                  std::to_string(sweep.shard + 1) + "Of" +
                                  std::to_string(sweep.shards);
                         });

}  // namespace
