// The resource updater through the library's C entries, against a static HTTPS server.

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "base/files.h"
#include "base/native_library.h"
#include "native/nimbra/update_harness.h"

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using Fault = ReleaseServer::Fault;

// Repeatable filler made of lower-case letters: the same seed and size give the same text, so a
// test can compare a downloaded file byte for byte without storing it. The unsigned arithmetic
// wraps by definition. Seed 1 steps to 1103527590, whose upper part 16838 leaves 16 modulo 26, so
// that text starts with 'q'; seed 2 starts with 'g'.
std::string Noise(uint32_t seed, size_t size) {
  std::string text(size, ' ');
  for (char& c : text) {
    seed = seed * 1103515245 + 12345;
    c = static_cast<char>('a' + (seed >> 16) % 26);
  }
  return text;
}

// The one large file. Tests aim their faults at it and count its requests under "release/" plus
// this path.
const std::string kBig = "AssetsData/Lua/c.lua";
// Against kNew this covers each kind of change: a.txt stays the same, b.json grows from 7 to 8
// bytes, c.lua keeps its size but not its bytes, gone.txt disappears and new.txt is added.
const Contents kOld = {{"AssetsData/a.txt", "alpha"},
                       {"AssetsData/Config/b.json", "{\"b\":1}"},
                       {kBig, Noise(1, 300000)},
                       {"AssetsData/gone.txt", "old"}};
// An update from kOld has to fetch b.json, c.lua and new.txt only. Changing any of these texts
// changes the download size expected further down.
const Contents kNew = {{"AssetsData/a.txt", "alpha"},
                       {"AssetsData/Config/b.json", "{\"b\":22}"},
                       {kBig, Noise(2, 300000)},
                       {"AssetsData/new.txt", "fresh"}};

class UpdaterFlowTest : public UpdaterTest {
 protected:
  // The old release installed, the new one on the server.
  void OldInstalledNewServed() {
    InstallFirst("1.0.0", kOld);
    Publish(Pack("new", "1.0.0.2", kNew));
  }
};

TEST_F(UpdaterFlowTest, FirstExtractionNeedsNoNetworkAndTheGameMayStopInsideItsCallback) {
  // Points away from the fixture's server, so a successful extraction cannot have come from it.
  serverUrl_ = "https://image.farm.localhost:1/release";
  Pack("first", "1.0.0", kOld);
  CopyFirstArchive("first");
  UpdateRun run(ProgramConfig(true));
  // The run is stopped from inside its own callback, while the Poll that delivered the report is
  // still on the stack. State that Poll uses afterwards must survive this.
  run.reports().onAction = [&](const std::string&) { run.Stop(); };
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PollUntil([&] { return !run.reports().actions.empty(); }));
  // Polling goes on after the stop so that a repeated action or a late error would still show up;
  // the comparison below demands exactly one action.
  for (int i = 0; i < 20; ++i) run.Poll();

  EXPECT_EQ(run.reports().actions, std::vector<std::string>{"{\"first_extract\":\"success\"}"});
  EXPECT_FALSE(run.reports().error);
  EXPECT_EQ(run.reports().callbacksOutsidePoll, 0);
  EXPECT_THAT(run.reports().stages, Contains(10));
  ExpectResources(kOld);
  EXPECT_EQ(InstalledVersion(), "1.0.0.1");
}

TEST_F(UpdaterFlowTest, UpdateFetchesOnlyChangedFilesAndRemovesGoneOnes) {
  OldInstalledNewServed();
  UpdateRun run(SourceConfig());
  run.Through();

  const Reports& reports = run.reports();
  ASSERT_TRUE(reports.success) << reports.error.value_or(0);
  // The version report is optional and must be present before it is dereferenced below.
  ASSERT_TRUE(reports.version);
  EXPECT_EQ(reports.version->isNeedUpdating, 1);
  EXPECT_EQ(reports.version->dataVersion, 2);
  // b.json has 8 bytes, c.lua 300000 and new.txt 5, together 300013. The unchanged a.txt adds
  // nothing.
  EXPECT_EQ(reports.version->needDownloadSize, 8u + 300000 + 5);
  EXPECT_THAT(reports.stages, Contains(94));
  EXPECT_EQ(reports.callbacksOutsidePoll, 0);
  // gone.txt is passed separately because kNew has no entry for it.
  ExpectResources(kNew, {"AssetsData/gone.txt"});
  EXPECT_EQ(InstalledVersion(), "1.0.0.2");
  // No request at all for the unchanged file: the updater has to recognise it locally instead of
  // fetching it and comparing.
  EXPECT_EQ(server().RequestsFor("release/AssetsData/a.txt"), 0);
  EXPECT_EQ(server().RequestsFor("release/" + kBig), 1);
  EXPECT_EQ(NATIVE_CALL("nimbra", GetCurDataVersion)(run.handle()), 2);

  // The second run states that it already has 1.0.0.2. It must succeed without an update, and the
  // request count for the large file, which carries on from the first run, must stay at 1.
  Json again = SourceConfig();
  again["basic_version"]["m_cur_src_version_str"] = "1.0.0.2";
  UpdateRun second(again);
  second.Through();
  ASSERT_TRUE(second.reports().version);
  EXPECT_EQ(second.reports().version->isNeedUpdating, 0);
  EXPECT_TRUE(second.reports().success);
  EXPECT_EQ(server().RequestsFor("release/" + kBig), 1);
}

TEST_F(UpdaterFlowTest, CheckRepairsDamagedFilesWithinItsFolders) {
  struct Case {
    int checkType;
    std::vector<std::string> folders;
    bool repairsOutside;
  };
  for (const Case& test : {Case{1, {}, true}, Case{2, {"AssetsData/Config"}, false}}) {
    SCOPED_TRACE(test.checkType);
    // Installing again for each case keeps one case's damage out of the next.
    InstallFirst("1.0.0", kOld);
    // The served release has the installed version and contents, so the damage made below is the
    // only difference the run can find.
    Publish(Pack("same", "1.0.0", kOld));
    // The same size, other bytes: only a digest finds it.
    Files::WriteAtomically(Resources() + "/AssetsData/a.txt", "alphX");
    fs::remove(Resources() + "/AssetsData/Config/b.json");

    UpdateRun run(CheckConfig(test.checkType, test.folders));
    run.Through();
    ASSERT_TRUE(run.reports().success) << run.reports().error.value_or(0);
    // Damage alone counts as a needed update, although the version has not moved.
    EXPECT_EQ(run.reports().version->isNeedUpdating, 1);
    EXPECT_THAT(run.reports().stages, Contains(31));
    Contents expected = kOld;
    // a.txt lies outside AssetsData/Config, so the second case must leave its damage in place
    // while b.json comes back.
    if (!test.repairsOutside) expected["AssetsData/a.txt"] = "alphX";
    ExpectResources(expected);
  }
}

TEST_F(UpdaterFlowTest, FirstExtractionKindsRepairFromTheArchiveWithinTheirFolders) {
  struct Case {
    int type;
    std::vector<std::string> folders;
    // False for two different reasons: type 2 is limited to its folder, while type 1 covers all
    // folders but does not notice a change that keeps the size.
    bool repairsOutside;
  };
  InstallFirst("1.0.0", kOld);
  // Taken before any damage is done, so each Restore below starts a case from the intact
  // installation.
  Snapshot();
  for (const Case& test :
       {Case{3, {}, true}, Case{2, {"AssetsData/Config"}, false}, Case{1, {}, false}}) {
    SCOPED_TRACE(test.type);
    Restore();
    // "alphX" has the 5 bytes of "alpha", so a size check passes it; the missing b.json is noticed
    // by every type.
    Files::WriteAtomically(Resources() + "/AssetsData/a.txt", "alphX");
    fs::remove(Resources() + "/AssetsData/Config/b.json");

    UpdateRun run(FirstExtractConfig(test.type, test.folders));
    run.Through();
    ASSERT_TRUE(run.reports().success) << run.reports().error.value_or(0);
    EXPECT_EQ(run.reports().actions, std::vector<std::string>{"{\"first_extract\":\"success\"}"});
    Contents expected = kOld;
    // Without a digest check, a file of the recorded size counts as intact.
    if (!test.repairsOutside) expected["AssetsData/a.txt"] = "alphX";
    ExpectResources(expected);
  }
}

TEST_F(UpdaterFlowTest, BrokenAndSpoiledDownloadsAreResumedOrFetchedAgain) {
  struct Case {
    const char* name;
    std::vector<Fault> faults;
    // Counts all requests for the large file in one run, the failed first one included.
    int requests;
    bool ranged;
  };
  // After a break at 100000 the updater asks for the rest from that offset. If the server ignores
  // the range and sends the whole file, those bytes must replace the partial file, not extend it.
  // A spoiled download has its full length, so nothing can be resumed and it is fetched again from
  // the start.
  const std::vector<Case> cases = {
      {"broken, then resumed", {{.breakAt = 100000}}, 2, true},
      {"broken, then answered whole", {{.breakAt = 100000}, {.ignoreRange = true}}, 2, true},
      {"spoiled once", {{.corrupt = true}}, 2, false},
  };
  OldInstalledNewServed();
  Snapshot();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Restore();
    // The server's counter runs on through the cases, so each case is judged by the difference: a
    // case that starts at 2 and ends at 4 made two requests.
    const int before = server().RequestsFor("release/" + kBig);
    // Added in list order, so the break meets the first request and the ignored range meets the
    // one that resumes.
    for (const Fault& fault : test.faults) server().AddFault("release/" + kBig, fault);

    UpdateRun run(SourceConfig());
    run.Through();
    ASSERT_TRUE(run.reports().success) << run.reports().error.value_or(0);
    ExpectResources(kNew, {"AssetsData/gone.txt"});
    EXPECT_EQ(server().RequestsFor("release/" + kBig) - before, test.requests);
    if (test.ranged) {
      EXPECT_THAT(server().Requests(), Contains("release/" + kBig + " bytes=100000-"));
    }
  }
}

TEST_F(UpdaterFlowTest, EachFailureReachesThePlayerWithItsOwnKind) {
  struct Case {
    const char* name;
    // Takes the fixture as an argument because the table's lambdas capture nothing.
    std::function<void(UpdaterFlowTest&)> arrange;
    // Null leaves the time-out as the configuration set it.
    const char* timeoutSeconds;
    uint32_t kind;
    // Compared only when kind is 1; the zeros in the other rows are placeholders.
    uint32_t downloadKind;
    // Zero means that the detail is not compared.
    uint32_t detail;
  };
  const std::vector<Case> cases = {
      {"no network",
       [](UpdaterFlowTest& self) { self.serverUrl_ = "https://image.farm.localhost:1/release"; },
       nullptr, 1, 2, 0},
      {"time-out",
       [](UpdaterFlowTest& self) {
         // Each stall of 2500 ms outlasts the one-second time-out, and the count of 4 lets retries
         // stall too.
         self.server().AddFault("release/" + kBig, {.stallMilliseconds = 2500}, 4);
       },
       "1", 1, 1, 0},
      {"full disk",
       [](UpdaterFlowTest&) { NATIVE_CALL("nimbra", nimbra_test_SetWriteLimit)(50000); }, nullptr,
       2, 0, 28},
      {"always spoiled",
       [](UpdaterFlowTest& self) {
         // One spoiled download is recovered by fetching again, as the test above shows; three in
         // a row make the run give up.
         self.server().AddFault("release/" + kBig, {.corrupt = true}, 3);
       },
       nullptr, 3, 0, 0},
  };
  OldInstalledNewServed();
  // Kept because the first case overwrites serverUrl_, and the later ones need the working address
  // back.
  const std::string url = serverUrl_;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    serverUrl_ = url;
    // A partial file left by one case would be resumed by the next and change what it meets.
    fs::remove_all(Temp());
    test.arrange(*this);
    UpdateRun run(SourceConfig());
    if (test.timeoutSeconds) {
      // Needs the handle, so it comes after the run is constructed, and before Through so that the
      // downloads use it. The seconds are passed as text.
      NATIVE_CALL("nimbra", DynamicAdjustPorvinSystemParameter)(
          run.handle(), 1, 1, reinterpret_cast<const uint8_t*>(test.timeoutSeconds));
    }
    run.Through();
    // Lifted before the first assertion: a failing ASSERT leaves the test at once, and the limit
    // would stay on for later tests.
    NATIVE_CALL("nimbra", nimbra_test_SetWriteLimit)(-1);

    ASSERT_TRUE(run.reports().error);
    const CodeParts parts = Decode(*run.reports().error);
    EXPECT_EQ(parts.kind, test.kind);
    if (test.kind == 1) {
      EXPECT_EQ(parts.downloadKind, test.downloadKind);
    }
    if (test.detail) {
      EXPECT_EQ(parts.detail, test.detail);
    }
    EXPECT_FALSE(run.reports().success);
    // A failed update must leave the installed files and the recorded version as they were,
    // whatever the cause.
    ExpectResources(kOld);
    EXPECT_EQ(InstalledVersion(), "1.0.0.1");
  }
}

TEST_F(UpdaterFlowTest, ARunAfterABreakResumesWhereTheLastOneStopped) {
  OldInstalledNewServed();
  // The breaks outlast the attempts of one run, so the first run ends in a download error with
  // 120000 bytes received.
  server().AddFault("release/" + kBig, {.breakAt = 120000}, 4);
  UpdateRun failed(SourceConfig(1));
  failed.Through();
  ASSERT_TRUE(failed.reports().error);
  EXPECT_EQ(Decode(*failed.reports().error).kind, 1u);
  ExpectResources(kOld);

  // A separate run with its own handle. Temp() is deliberately not cleared in between, because the
  // partial file there is what gets resumed.
  UpdateRun retry(SourceConfig(1));
  retry.Through();
  ASSERT_TRUE(retry.reports().success) << retry.reports().error.value_or(0);
  ExpectResources(kNew, {"AssetsData/gone.txt"});
  EXPECT_THAT(server().Requests(), Contains("release/" + kBig + " bytes=120000-"));
}

TEST_F(UpdaterFlowTest, ListsNamingPathsOutsideAreRefusedWhole) {
  InstallFirst("1.0.0", kOld);
  // 64 hexadecimal digits, the right form for a SHA-256 digest, so only the path can be the reason
  // for refusal.
  const std::string digest(64, 'a');
  // Climbing out, an absolute path, climbing out from inside a valid folder, a backslash, an empty
  // path and an empty path segment.
  for (const std::string hostile : {"../escape.txt", "/tmp/escape.txt", "AssetsData/../../x",
                                    "AssetsData\\x", "", "AssetsData//x"}) {
    SCOPED_TRACE(hostile);
    const std::string release = Data() + "/../hostile";
    fs::remove_all(release);
    Files::WriteAtomically(
        release + "/filelist.json",
        WriteJson({{"version", "1.0.0.3"},
                   {"files",
                    {{{"path", "AssetsData/a.txt"}, {"size", 1}, {"sha256", digest}},
                     {{"path", hostile}, {"size", 1}, {"sha256", digest}}}}}));
    Publish(release);
    const size_t requests = server().Requests().size();

    UpdateRun run(SourceConfig());
    run.Through();
    ASSERT_TRUE(run.reports().error);
    EXPECT_EQ(Decode(*run.reports().error).kind, 3u);
    // The one extra request leaves room for the list itself and none for a file.
    EXPECT_EQ(server().Requests().size(), requests + 1);
    ExpectResources(kOld);
  }
}

TEST_F(UpdaterFlowTest, AnArchiveNamingAPathOutsideIsRefusedWhole) {
  Pack("first", "1.0.0", {{"AssetsData/a.txt", "alpha"}});
  const std::string archive = Resources() + "/first_source.wzq.res";
  Files::CreateFolders(Resources());
  fs::copy_file(Data() + "/../archives/first.zip", archive);
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), 0, &error);
  ASSERT_NE(zip, nullptr);
  static const char kEvil[] = "evil";
  // With 0 as its last argument, zip_source_buffer leaves the bytes in the caller's hands. libzip
  // reads them only in zip_close, so they must live until then, which the static array ensures.
  zip_file_add(zip, "../evil.txt", zip_source_buffer(zip, kEvil, 4, 0), ZIP_FL_ENC_UTF_8);
  // Closing is what writes the added entry to disk, so it must succeed before the run opens the
  // archive.
  ASSERT_EQ(zip_close(zip), 0);

  UpdateRun run(FirstExtractConfig(1));
  run.Through();
  ASSERT_TRUE(run.reports().error);
  EXPECT_EQ(Decode(*run.reports().error).kind, 3u);
  EXPECT_TRUE(run.reports().actions.empty());
  // The good entry comes before the bad one, yet it must not be left behind either.
  EXPECT_FALSE(Files::Exists(Resources() + "/AssetsData/a.txt"));
  EXPECT_FALSE(Files::Exists(Data() + "/evil.txt"));
  EXPECT_FALSE(Files::Exists(Resources() + "/../evil.txt"));
}

TEST_F(UpdaterFlowTest, AnApplicationPackageIsCheckedBeforeTheInstallNotice) {
  struct Case {
    const char* version;
    const char* minimum;
    bool needed;
    bool forced;
  };
  // One package serves all cases; its 40000 bytes are the download size expected below.
  const std::string package = Data() + "/../farm-1.0.1.apk";
  Files::WriteAtomically(package, Noise(7, 40000));
  // Offering 1.0.1 makes an update needed, and a minimum of 1.0.1 also makes it forced. With a
  // minimum of 1.0.0 it stays optional, and offering 1.0.0 needs nothing.
  for (const Case& test : {Case{"1.0.1", "1.0.1", true, true}, Case{"1.0.1", "1.0.0", true, false},
                           Case{"1.0.0", "1.0.0", false, false}}) {
    SCOPED_TRACE(test.minimum);
    // The name joins both versions, as in "app1.0.11.0.0", so each case gets its own release
    // folder.
    Publish(Pack(std::string("app") + test.version + test.minimum, "1.0.0", kOld,
                 fmt::format("--app '{}' --app-version {} --min-app-version {}", package,
                             test.version, test.minimum)));
    UpdateRun run(ProgramConfig(false));
    run.Through();
    ASSERT_TRUE(run.reports().version);
    const NimbraVersionInfo& info = *run.reports().version;
    EXPECT_EQ(info.isNeedUpdating, test.needed);
    EXPECT_EQ(info.isForcedUpdating, test.forced);
    if (!test.needed) {
      EXPECT_TRUE(run.reports().success);
      // Without an update there is no package, so the checks below do not apply.
      continue;
    }
    // The last part of 1.0.1.
    EXPECT_EQ(info.revisionVersion, 1);
    EXPECT_EQ(info.needDownloadSize, 40000u);
    ASSERT_FALSE(run.reports().installPath.empty());
    EXPECT_EQ(Files::ReadText(run.reports().installPath), Files::ReadText(package));
    // A package run ends with the install notice, not with a success report.
    EXPECT_FALSE(run.reports().success);

    EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_porvin_InstallApk)(run.reports().installPath.c_str()),
              10);
    const std::string log = Files::ReadText(Temp() + "/install.log");
    EXPECT_THAT(log, HasSubstr("FarmUpdateTemp/app/farm-1.0.1.apk"));
    // The log may name the package by its place under the update folder, but not by the full path
    // of the data folder.
    EXPECT_THAT(log, ::testing::Not(HasSubstr(Data())));
  }
}

TEST_F(UpdaterFlowTest, KindsThatAreNotCarriedOutFailWithACode) {
  Json quick = SourceConfig();
  quick["m_update_type"] = 24;
  quick["subpatch_info_list"] = nullptr;
  UpdateRun run(quick);
  // The refusal comes at initialisation, yet the handle must remain good enough to ask for the
  // error code.
  EXPECT_FALSE(run.initialised());
  const uint32_t code = NATIVE_CALL("nimbra", GetVersionMgrLastError)(run.handle());
  EXPECT_EQ(Decode(code).kind, 3u);
  EXPECT_FALSE(run.Start());
  // Starts at 5 so that the zero below proves the failing call wrote it.
  uint64_t size = 5;
  EXPECT_FALSE(NATIVE_CALL("nimbra", GetSubpatchNewVesion)(run.handle(), 1, "1.0", &size));
  EXPECT_EQ(size, 0u);
  // A handle that belongs to no run: the call answers with an error code of its own instead of
  // failing some other way.
  EXPECT_EQ(NATIVE_CALL("nimbra", GetVersionMgrLastError)(987654), 1u);
  EXPECT_FALSE(NATIVE_CALL("nimbra", CheckAppUpdate)(987654));
}

}  // namespace
