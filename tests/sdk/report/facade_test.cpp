/*
 * Exercises the reporting facade with a recording library in place of the native one: calls made
 * through IQuantora come back as JSON, and upload results are pushed in by hand. An upload
 * registers its observer with the manager, whose thread polls for results and hands each to the
 * matching registration. Facade, manager and library are shared by all tests in the process. The
 * fixture resets the library but not the registrations, so each test must leave none pending.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "base/files.h"
#include "base/json.h"
#include "base/native_library.h"
#include "core/lua/lua_env.h"
#include "reflect/hotfix.h"
#include "sdk/report/quantora.h"
#include "sdk/report/quantora_oberver_manager.h"
#include "sdk/report/recording/recording_quantora_entries.h"
#include "support/fresh_process.h"
#include "support/temp_folder.h"

namespace Rqm {
namespace {

// Counts what it hears, from any thread.
class CountingObserver : public IQuantoraObserver {
 public:
  void OnFileNotify(int srcID, std::string eventName, std::string fileName, int result) override {
    const std::lock_guard lock(mutex);
    heard.push_back(fmt::format("{} {} {} {}", srcID, eventName, fileName, result));
  }
  // Returns a copy made under the lock, so a test can look at it while the observer thread goes on
  // adding.
  std::vector<std::string> Heard() {
    const std::lock_guard lock(mutex);
    return heard;
  }

 private:
  std::mutex mutex;
  std::vector<std::string> heard;
};

class QuantoraTest : public testing::Test {
 protected:
  // The substitution has to come before the first native call, since the recording entries are
  // looked up in the substituted library. A pause of 5 ms and 3 idle polls let the observer thread
  // end quickly enough for a test to wait for it.
  QuantoraTest() {
    NativeLibraries::Substitute("Quantora",
                                Files::InstallFolder() + "/lib/librecording-quantora.so");
    QuantoraOberverManager::SetPolling(std::chrono::milliseconds(5), 3);
    NATIVE_CALL("Quantora", recording_reset)();
  }

  static Json Calls() {
    return ParseJson(NativeLibraries::TakeText(NATIVE_CALL("Quantora", recording_take_calls)()));
  }

  // Gives up after 2000 pauses of 2 ms, so about four seconds. The condition is evaluated once
  // more for the return value and must therefore stay true once it has been met.
  static bool WaitFor(auto&& done) {
    for (int i = 0; i < 2000 && !done(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
  }

  IQuantora& rqm = *IQuantora::Instance;
};

TEST_F(QuantoraTest, PayloadsGoToNativeEncodedAndRefusedOnesSendNothing) {
  rqm.ReportEvent(7, "harvest", New<CustomInfo>());
  rqm.ReportEvent(7, "harvest", nullptr);
  EXPECT_EQ(rqm.RealTimeReportEvent(
                8, "sow", New<CustomInfo>(std::map<std::string, std::string>{{"k", "v"}}), false),
            0);
  EXPECT_EQ(rqm.RealTimeReportEvent(8, "sow", nullptr, true), -1);
  rqm.ReportLoginV2(13, "o1", nullptr);
  const Bytes data = {1, 2, 3};
  // The length decides how much is sent: 2 of the 3 bytes go out as 0102. A length of 4 or -1, or
  // data that is absent, is refused without a native call.
  rqm.ReportBinary(9, "bin", data, 2);
  rqm.ReportBinary(9, "bin", data, 4);
  rqm.ReportBinary(9, "bin", data, -1);
  rqm.ReportBinary(9, "bin", std::nullopt, 0);
  EXPECT_EQ(rqm.RealTimeReportBinary(9, "bin", data, 5, false), -1);
  rqm.UploadFile(9, "up", data, 9, "f", true);
  // Eleven calls leave four records. An empty CustomInfo still sends its count of zero, four
  // bytes, whereas a null one sends nothing; only the login goes out without a payload.
  const Json calls = Calls();
  EXPECT_EQ(calls, ParseJson(R"([
    {"entry":"rqm_report_event","args":[7,"harvest","00000000",4,0]},
    {"entry":"rqm_real_time_report_kv_event","args":[8,"sow","00000001000000016b0000000176",14,1]},
    {"entry":"rqm_report_login","args":[13,"o1"]},
    {"entry":"rqm_report_event","args":[9,"bin","0102",2,1]}])"));
}

TEST_F(QuantoraTest, UploadsThatCannotStartAreRefusedOrToldAtOnce) {
  const auto observer = New<CountingObserver>();
  // Each of these fails on one argument: a file that does not exist, a source id of 0, and a
  // length of 2 for one byte. They are turned down before the library is called, and no
  // registration is left behind.
  EXPECT_EQ(rqm.UploadFileByYbs(1, "crash", "log.txt", "/nonexistent/log.txt", observer), -1);
  EXPECT_EQ(rqm.UploadBinaryByYbs(0, "crash", "log.txt", Bytes{1}, 1, observer), -1);
  EXPECT_EQ(rqm.UploadBinaryByYbs(1, "crash", "log.txt", Bytes{1}, 2, observer), -1);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(QuantoraOberverManager::GetInstance()->PendingCount(), 0);

  // Now the library itself refuses with code 3. The caller gets -1, while the observer is told the
  // 3 directly, and its registration is taken back because no result will follow.
  NATIVE_CALL("Quantora", recording_set_answer)(3);
  EXPECT_EQ(rqm.UploadBinaryByYbs(1, "crash", "log.txt", Bytes{1, 2}, 2, observer), -1);
  EXPECT_THAT(observer->Heard(), testing::ElementsAre("1 crash log.txt 3"));
  EXPECT_EQ(QuantoraOberverManager::GetInstance()->PendingCount(), 0);
}

TEST_F(QuantoraTest, TheObserverThreadDeliversResultsAndSkipsBadOnes) {
  const auto first = New<CountingObserver>();
  const auto second = New<CountingObserver>();
  TempFolder folder;
  Files::WriteAtomically(folder / "log.txt", "lines");
  // Both uploads share source id, event and file name, so a single result matches either of them;
  // the older registration is served first.
  ASSERT_EQ(rqm.UploadFileByYbs(5, "crash", "log.txt", folder / "log.txt", first), 0);
  ASSERT_EQ(rqm.UploadBinaryByYbs(5, "crash", "log.txt", Bytes{1}, 1, second), 0);
  const auto push = [](const std::string& text, int length) {
    NATIVE_CALL("Quantora", recording_push_upload_result)(text.c_str(), length);
  };
  // Four results that must be passed over: a negative length, a length of zero, text that is not
  // JSON, and a well-formed result for source id 6, which nobody registered. The valid one comes
  // last, so its arrival shows that the thread survived the others.
  push("", -1);
  push("{}", 0);
  push("not json", 8);
  push(R"({"rqm_result":0,"rqm_srcID":6,"rqm_eventName":"crash","rqm_fileName":"log.txt"})", 79);
  const std::string result =
      R"({"rqm_result":0,"rqm_srcID":5,"rqm_eventName":"crash","rqm_fileName":"log.txt"})";
  push(result, static_cast<int>(result.size()));
  ASSERT_TRUE(WaitFor([&] { return !first->Heard().empty(); }));
  EXPECT_THAT(first->Heard(), testing::ElementsAre("5 crash log.txt 0"));
  EXPECT_TRUE(second->Heard().empty()) << "one result pops one registration";
  // Every result taken from the library has to be given back to it, the four that were skipped
  // included.
  EXPECT_EQ(NATIVE_CALL("Quantora", recording_freed_results)(), 5);

  // With nothing pending the thread ends after its idle polls; a new upload starts another.
  auto& manager = *QuantoraOberverManager::GetInstance();
  push(result, static_cast<int>(result.size()));
  ASSERT_TRUE(WaitFor([&] { return !manager.IsRunning(); }));
  EXPECT_THAT(second->Heard(), testing::ElementsAre("5 crash log.txt 0"));
  ASSERT_EQ(rqm.UploadBinaryByYbs(5, "again", "log.txt", Bytes{1}, 1, first), 0);
  EXPECT_TRUE(manager.IsRunning());
  const std::string again =
      R"({"rqm_result":2,"rqm_srcID":5,"rqm_eventName":"again","rqm_fileName":"log.txt"})";
  push(again, static_cast<int>(again.size()));
  ASSERT_TRUE(WaitFor([&] { return first->Heard().size() == 2; }));
  EXPECT_EQ(first->Heard()[1], "5 again log.txt 2");
}

TEST_F(QuantoraTest, RegistrationsBeyondTheLimitAreDropped) {
  auto& manager = *QuantoraOberverManager::GetInstance();
  const auto observer = New<CountingObserver>();
  // The limit lets the count reach 1001, so of 1002 registrations only the last is dropped, and a
  // result for 1002 finds nobody and returns -1.
  for (int i = 0; i < 1002; ++i) manager.Add(i + 1, "e", "f", observer);
  EXPECT_EQ(manager.PendingCount(), 1001);
  EXPECT_EQ(manager.NotifyUploadResult(1002, "e", "f", 0), -1);
  EXPECT_EQ(manager.NotifyUploadResult(1, "e", "f", 0), 0);
  EXPECT_EQ(observer->Heard().size(), 1u);
  // Takes out the remaining 1000 registrations, as the manager outlives this test and the others
  // count on starting from none.
  for (int i = 2; i <= 1001; ++i) manager.NotifyUploadResult(i, "e", "f", 0);
  EXPECT_EQ(manager.PendingCount(), 0);
}

// The child forks from a process whose observer thread has never run: a child that inherits the
// handle of a thread that ran in its parent cannot join it.
TEST_F(QuantoraTest, TheObserverThreadEndsAtExitWithoutWaitingOutItsPause) {
  InFreshProcess([&] {
    // A child has no copy of a thread that runs here: it must start its own.
    ASSERT_TRUE(WaitFor([] { return !QuantoraOberverManager::GetInstance()->IsRunning(); }));
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      // With a pause of 60 seconds, an exit that waited for the thread to wake by itself would far
      // exceed the ten seconds allowed below.
      QuantoraOberverManager::SetPolling(std::chrono::seconds(60), 60);
      IQuantora::Instance->UploadBinaryByYbs(1, "e", "f", Bytes{1}, 1, nullptr);
      // Gives the thread time to enter its pause. The exit code is 0 only if it is still running
      // then; otherwise the child would have nothing to end and the test would prove nothing.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::exit(QuantoraOberverManager::GetInstance()->IsRunning() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  });
}

TEST_F(QuantoraTest, ScriptsReportAndHearTheirUploadOnTheObserverThread) {
  const Ref<Embla::LuaEnv> env = New<Embla::LuaEnv>();
  TempFolder folder;
  Files::WriteAtomically(folder / "save.bin", "farm");
  env->Global()->Set("path", std::string(folder / "save.bin"));
  // The Lua table given to KVInfo becomes the payload's map, and the function set as Notified
  // takes the place of a C++ observer.
  env->DoString(R"(
    heard = ""
    local rqm = CS.Rqm.IQuantora.Instance
    local info = CS.Rqm.CustomInfo()
    info.KVInfo = {k = "v"}
    rqm:ReportEvent(7, "harvest", info)
    local observer = CS.Rqm.IQuantoraObserver()
    observer.Notified = function(srcID, eventName, fileName, result)
      heard = string.format("%d %s %s %d", srcID, eventName, fileName, result)
    end
    started = rqm:UploadFileByYbs(4, "save", "save.bin", path, observer)
  )");
  EXPECT_EQ(env->Global()->Get<int>("started"), 0);
  const std::string result =
      R"({"rqm_result":0,"rqm_srcID":4,"rqm_eventName":"save","rqm_fileName":"save.bin"})";
  NATIVE_CALL("Quantora", recording_push_upload_result)(result.c_str(),
                                                        static_cast<int>(result.size()));
  // The script's function runs on the observer thread, while this loop keeps reading the global it
  // sets from the test's thread.
  ASSERT_TRUE(
      WaitFor([&] { return env->Global()->Get<std::string>("heard") == "4 save save.bin 0"; }));
  const Json calls = Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(
      calls[0],
      ParseJson(
          R"({"entry":"rqm_report_event","args":[7,"harvest","00000001000000016b0000000176",14,0]})"));
  EXPECT_EQ(calls[1]["entry"], "rqm_upload_file_by_ybs");
}

}  // namespace
}  // namespace Rqm
