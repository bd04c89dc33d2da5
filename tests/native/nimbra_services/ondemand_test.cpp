// On-demand download from a release tree that farm-pack made, served by the development server:
// a folder downloaded, paused, resumed and restored, and the lists that are refused.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fmt/core.h>
#include <thread>

#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"
#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"
#include "support/dev_server.h"

namespace {

// All 64 bits set. The library gives this value for an unknown path and for a task that did not
// start.
constexpr uint64_t kNone = ~uint64_t{0};

// Global because the receivers are plain function pointers without captures. It outlives each
// fixture, and Await searches it from the start, so earlier reports still count until a test
// clears it.
std::vector<std::string> heard;

// Turns each report into a line of text that the tests compare by prefix or as a whole, so a
// changed format here must be changed in the tests too. Progress reports are dropped because their
// number depends on timing. The caller owns the returned handle and must destroy it.
void* Receivers() {
  return NATIVE_CALL("nimbra", CreateBrondelCallBack)(
      [](void*, bool ok, uint32_t code) { heard.push_back(fmt::format("init {} {}", ok, code)); },
      [](void*, uint32_t stage, uint64_t, uint64_t) {
        heard.push_back(fmt::format("init stage {}", stage));
      },
      [](void*, uint64_t task, uint64_t file, bool ok, uint32_t) {
        heard.push_back(fmt::format("file task {} file {} {}", task, file, ok));
      },
      [](void*, uint64_t, uint64_t, uint64_t) {},
      [](void*, bool ok, uint32_t) { heard.push_back(fmt::format("restored {}", ok)); },
      [](void*, uint32_t, uint64_t, uint64_t) {},
      [](void*, uint64_t task, uint64_t file, bool ok, uint32_t, uint32_t kind, const char*) {
        // Kind 0 reports the whole batch, as in "batch 7 true"; other kinds report one file of it,
        // as in "batch 7 file 3". The file line leaves out the success flag.
        heard.push_back(kind == 0 ? fmt::format("batch {} {}", task, ok)
                                  : fmt::format("batch {} file {}", task, file));
      },
      [](void*, uint64_t, uint64_t, uint64_t) {}, nullptr, nullptr, nullptr);
}

class OnDemandTest : public ::testing::Test {
 protected:
  // Builds a release from five small files, then starts the library against it. The deployment and
  // the data folder are set before the restart, and the receivers are made last because that call
  // is the first into the library.
  OnDemandTest() {
    const std::string content = temp_ / "content";
    // The sizes under Level1 are 200000, 300000, 5 and 4 bytes, which the first test adds up to
    // 500009. Three files lie directly in the folder and the fourth in deep, so recursive and flat
    // counts differ.
    Files::WriteAtomically(content + "/Level1/a.bin", std::string(200000, 'a'));
    Files::WriteAtomically(content + "/Level1/b.bin", std::string(300000, 'b'));
    Files::WriteAtomically(content + "/Level1/hello.txt", "hello");
    Files::WriteAtomically(content + "/Level1/deep/c.txt", "deep");
    Files::WriteAtomically(content + "/Other/y.txt", "other");
    // The single quotes keep a path with spaces together when the shell splits the command.
    const std::string command = fmt::format(
        "'{}/bin/farm-pack' release --from '{}' --to '{}/ondemand/release' --version 1.0.0.1 "
        "> /dev/null",
        Files::InstallFolder(), content, server_.StaticFolder());
    // An ASSERT cannot be used in a constructor, since it returns from the function; a failed pack
    // is therefore recorded and the set-up goes on.
    EXPECT_EQ(std::system(command.c_str()), 0);
    Deployment::Load(server_.DeploymentFile());
    NativeLibraries::SetHost({.dataFolder = data_.Path()});
    NativeLibraries::RestartLoaded();
    // The library starts here, with the host above.
    receivers_ = Receivers();
  }

 public:
  ~OnDemandTest() override {
    // Runs before the server and the folders are destroyed, as members go after the destructor's
    // body. A test that destroyed the receivers itself leaves null here.
    if (receivers_) NATIVE_CALL("nimbra", DestroyBrondelCallBack)(receivers_);
  }

 protected:
  // Creates a manager, starts it on the given release tree and pumps until its outcome is
  // reported. The caller must destroy the manager, also when failure was expected.
  uint64_t Start(const std::string& tree, bool expectSuccess = true) {
    const uint64_t manager = NATIVE_CALL("nimbra", CreateBrondelManager)();
    const std::string config = WriteJson({{"res_dir", "res"},
                                          {"brondel_server", server_.Url("image") + tree},
                                          {"max_download_pertask", 1}});
    // True here means only that the start was accepted. Whether the list could be used comes
    // later, through the init receiver.
    EXPECT_TRUE(NATIVE_CALL("nimbra", InitBrondelManager)(
        manager, receivers_, static_cast<uint32_t>(config.size()),
        reinterpret_cast<const uint8_t*>(config.data())));
    // Success must carry code 0, while a failure may carry any code, because only the prefix is
    // compared.
    Await(manager, expectSuccess ? "init true 0" : "init false");
    return manager;
  }

  // Pumps until a report that starts with `prefix` arrives.
  void Await(uint64_t manager, const std::string& prefix) {
    // Gives up after 10000 rounds, at least ten seconds. The failure is then recorded but does not
    // stop the test, so later checks may fail as a consequence.
    for (int i = 0; i < 10000; ++i) {
      NATIVE_CALL("nimbra", BrondelManagerUpdate)(manager);
      for (const std::string& line : heard) {
        if (line.starts_with(prefix)) return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "no report " << prefix;
  }

  uint64_t Id(uint64_t manager, const char* path) {
    return NATIVE_CALL("nimbra", BrondelManagerGetFileId)(manager, path);
  }

  DevServer server_;
  TempFolder temp_;
  TempFolder data_;
  void* receivers_ = nullptr;
};

TEST_F(OnDemandTest, AFolderIsDownloadedPausedResumedAndRestored) {
  // b.bin stalls until the faults are cleared, so the task can be paused part-way.
  server_.AddFault({{"host", "image"},
                    {"path", "/ondemand/release/Level1/b.bin"},
                    {"mode", "stall"},
                    {"count", 0}});
  const uint64_t manager = Start("/ondemand/release");
  // Holds only if nothing was heard before this manager started.
  EXPECT_EQ(heard.front(), "init stage 0");
  EXPECT_EQ(Id(manager, "Level1/zzz"), kNone);
  uint32_t total = 0;
  // Without subfolders the count is a.bin, b.bin and hello.txt; deep/c.txt is left out.
  ASSERT_TRUE(
      NATIVE_CALL("nimbra", BrondelManagerGetBatchDirFileCount)(manager, "Level1", false, &total));
  EXPECT_EQ(total, 3u);
  EXPECT_EQ(NATIVE_CALL("nimbra", BrondelManagerGetBatchDirSizeCompressed)(manager, "Level1", true),
            500009u);

  const uint64_t task =
      NATIVE_CALL("nimbra", BrondelManagerDownloadBatchDir)(manager, "Level1", true, false, 5);
  ASSERT_NE(task, kNone);
  // Once a.bin is reported while b.bin still stalls, the task is certainly part-way.
  Await(manager, fmt::format("batch {} file {}", task, Id(manager, "Level1/a.bin")));
  ASSERT_TRUE(NATIVE_CALL("nimbra", BrondelManagerPauseTask)(manager, task));
  server_.ClearFaults();
  // The stall is already lifted, so only the pause can keep b.bin from arriving during these 200
  // updates.
  for (int i = 0; i < 200; ++i) {
    NATIVE_CALL("nimbra", BrondelManagerUpdate)(manager);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(
      NATIVE_CALL("nimbra", BrondelManagerIsFileReady)(manager, Id(manager, "Level1/b.bin")));
  EXPECT_TRUE(
      NATIVE_CALL("nimbra", BrondelManagerIsFileReady)(manager, Id(manager, "Level1/a.bin")));
  // Compares whole lines, so the reports of single files do not count as the end of the batch.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), fmt::format("batch {} true", task)), 0);

  ASSERT_TRUE(NATIVE_CALL("nimbra", BrondelManagerResumeTask)(manager, task));
  Await(manager, fmt::format("batch {} true", task));
  uint32_t ready = 0, notReady = 0;
  EXPECT_TRUE(NATIVE_CALL("nimbra", BrondelManagerIsBatchDirReady)(manager, "Level1", true, &total,
                                                                   &ready, &notReady));
  EXPECT_EQ(total, 4u);
  EXPECT_EQ(notReady, 0u);
  EXPECT_EQ(Files::ReadText(data_ / "res/Level1/deep/c.txt"), "deep");
  // The batch named Level1 only, so nothing from Other may be fetched.
  EXPECT_FALSE(Files::IsFile(data_ / "res/Other/y.txt"));
  char md5[256];
  ASSERT_TRUE(NATIVE_CALL("nimbra", BrondelManagerGetFileMd5)(
      manager, Id(manager, "Level1/hello.txt"), 256, md5));
  EXPECT_STREQ(md5, "5d41402abc4b2a76b9719d911017c592");
  // An MD5 text takes 32 characters and a terminator, so 16 bytes are refused.
  EXPECT_FALSE(NATIVE_CALL("nimbra", BrondelManagerGetFileMd5)(
      manager, Id(manager, "Level1/hello.txt"), 16, md5));
  NATIVE_CALL("nimbra", DestoryBrondelManager)(manager);

  // A new start knows nothing until it restores; a file changed meanwhile stays to download.
  Files::WriteAtomically(data_ / "res/Level1/hello.txt", "HELLO");
  // Otherwise Start would find the first manager's "init true 0" and return before the new one is
  // ready.
  heard.clear();
  const uint64_t again = Start("/ondemand/release");
  EXPECT_FALSE(NATIVE_CALL("nimbra", BrondelManagerIsFileReady)(again, Id(again, "Level1/a.bin")));
  ASSERT_NE(NATIVE_CALL("nimbra", BrondelManagerStartRestoreFiles)(again, 1), kNone);
  Await(again, "restored true");
  EXPECT_FALSE(NATIVE_CALL("nimbra", BrondelManagerIsBatchDirReady)(again, "Level1", true, &total,
                                                                    &ready, &notReady));
  EXPECT_EQ(ready, 3u);
  // HELLO is as long as hello, so the size alone would not have shown the change. The other three
  // files are recognised and need no download.
  EXPECT_EQ(notReady, 1u);
  EXPECT_FALSE(
      NATIVE_CALL("nimbra", BrondelManagerIsFileReady)(again, Id(again, "Level1/hello.txt")));

  // One file, fetched again over the changed one.
  const uint64_t single = NATIVE_CALL("nimbra", BrondelManagerDownloadFile)(
      again, Id(again, "Level1/hello.txt"), false, 1);
  Await(again, fmt::format("file task {}", single));
  // The report must also be the last one heard, so nothing may follow it for this task.
  EXPECT_EQ(heard.back(),
            fmt::format("file task {} file {} true", single, Id(again, "Level1/hello.txt")));
  EXPECT_EQ(Files::ReadText(data_ / "res/Level1/hello.txt"), "hello");

  // A list with no known file starts nothing.
  ASSERT_TRUE(NATIVE_CALL("nimbra", BrondelManagerPrepare4DownloadBatchList)(again));
  // The release has five files and 99 is the id of none of them. The refused item leaves the list
  // empty, so the next call starts no task.
  EXPECT_FALSE(NATIVE_CALL("nimbra", BrondelManagerAddBatchListItem)(again, 99));
  EXPECT_EQ(NATIVE_CALL("nimbra", BrondelManagerDownloadBatchList)(again, false, 1), kNone);

  // Once the receivers are gone, nothing reaches them.
  NATIVE_CALL("nimbra", DestroyBrondelCallBack)(receivers_);
  // Null tells the fixture's destructor not to destroy the receivers a second time.
  receivers_ = nullptr;
  // The manager outlives its receivers here and still gets a download to work on. An unchanged
  // count after 500 updates shows that no report was delivered.
  const size_t before = heard.size();
  NATIVE_CALL("nimbra", BrondelManagerDownloadFile)(again, Id(again, "Other/y.txt"), true, 1);
  for (int i = 0; i < 500; ++i) {
    NATIVE_CALL("nimbra", BrondelManagerUpdate)(again);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(heard.size(), before);
  NATIVE_CALL("nimbra", DestoryBrondelManager)(again);
}

TEST_F(OnDemandTest, AListThatLeavesTheResourceFolderIsRefused) {
  // Written by hand instead of by farm-pack, with a path that climbs two folders up.
  Files::WriteAtomically(server_.StaticFolder() + "/ondemand/hostile/filelist.json",
                         R"({"version": "1.0.0.1", "files": [{"path": "../../escape.txt",
                             "size": 5, "sha256": "00"}]})");
  const uint64_t manager = Start("/ondemand/hostile", false);
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(heard.back().starts_with("init false")) << heard.back();
  // The refused entry did not become a known file either.
  EXPECT_EQ(Id(manager, "../../escape.txt"), kNone);
  EXPECT_FALSE(Files::IsFile(data_ / "escape.txt"));
  // A resource folder that climbs out is refused before anything is fetched.
  const std::string config = WriteJson(
      {{"res_dir", "../outside"}, {"brondel_server", server_.Url("image") + "/ondemand/release"}});
  const uint64_t other = NATIVE_CALL("nimbra", CreateBrondelManager)();
  // The refusal comes as the return value itself, so there is no report to wait for.
  EXPECT_FALSE(NATIVE_CALL("nimbra", InitBrondelManager)(
      other, receivers_, static_cast<uint32_t>(config.size()),
      reinterpret_cast<const uint8_t*>(config.data())));
  // A manager whose start was refused must be destroyed like any other, and both go before the
  // fixture releases the receivers.
  NATIVE_CALL("nimbra", DestoryBrondelManager)(other);
  NATIVE_CALL("nimbra", DestoryBrondelManager)(manager);
}

}  // namespace
