#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"
#include "base/native_library.h"
#include "reflect/hotfix.h"
#include "sdk/report/quantora.h"
#include "sdk/report/quantora_oberver_manager.h"
#include "support/dev_server.h"
#include "support/temp_folder.h"

namespace Rqm {
namespace {

// The reporting binding over the real library, against the development server. The other tests of
// the program bind the recording library under the same name; each test starts with the library
// from its own file again.
class QuantoraServerTest : public testing::Test {
 protected:
  QuantoraServerTest() {
    Deployment::Load(server.DeploymentFile());
    NativeLibraries::SetHost({.dataFolder = data.Path()});
    NativeLibraries::RestartLoaded();
    QuantoraOberverManager::SetPolling(std::chrono::milliseconds(10), 500);
  }

  // Waits until everything sent before has reached the server: the library sends in order, so
  // an upload's result comes after them. The server then sees one client at a time.
  void Settle() {
    std::mutex mutex;
    bool heard = false;
    const auto observer = New<IQuantoraObserver>();
    observer->Notified = [&](int, const std::string&, const std::string&, int) {
      const std::lock_guard lock(mutex);
      heard = true;
    };
    ASSERT_EQ(rqm.UploadBinaryByYbs(99, "settle", "settle", Bytes{1}, 1, observer), 0);
    for (int i = 0; i < 2000; ++i) {
      {
        const std::lock_guard lock(mutex);
        if (heard) return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    FAIL() << "the library did not settle";
  }

  // The bodies of the requests that reached a path of the server.
  Json Received(const std::string& path) {
    Json found = Json::array();
    for (const Json& request : server.Requests()) {
      if (request["path"] == path) found.push_back(ParseJson(request["body"].get<std::string>()));
    }
    return found;
  }

  // Each report that reached the server, once everything sent has: its event, and the system its
  // device information names, when it has any.
  std::vector<std::string> Reports() {
    Settle();
    std::vector<std::string> found;
    for (const Json& report : Received("/rqm/report")) {
      found.push_back(
          report["event"].get<std::string>() +
          (report.contains("device") ? " on " + report["device"]["os"].get<std::string>() : ""));
    }
    return found;
  }

  DevServer server;
  TempFolder data;
  IQuantora& rqm = *IQuantora::Instance;
};

TEST_F(QuantoraServerTest, AnUploadsObserverHearsItsResult) {
  Files::WriteAtomically(data / "crash.log", "the log");
  std::mutex mutex;
  std::vector<std::string> heard;
  const auto observer = New<IQuantoraObserver>();
  observer->Notified = [&](int srcID, std::string eventName, std::string fileName, int result) {
    const std::lock_guard lock(mutex);
    heard.push_back(fmt::format("{} {} {} {}", srcID, eventName, fileName, result));
  };
  ASSERT_EQ(rqm.UploadFileByYbs(3, "crash", "crash.log", data / "crash.log", observer), 0);
  for (int i = 0; i < 1000; ++i) {
    {
      const std::lock_guard lock(mutex);
      if (!heard.empty()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::lock_guard lock(mutex);
  EXPECT_THAT(heard, testing::ElementsAre("3 crash crash.log 0"));
  const Json uploads = Received("/rqm/upload");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0]["fileName"], "crash.log");
  EXPECT_EQ(uploads[0]["data"], "dGhlIGxvZw==");
}

TEST_F(QuantoraServerTest, TheSwitchesGateReportsAndDeviceInformation) {
  const auto payload = New<CustomInfo>(std::map<std::string, std::string>{{"crop", "corn"}});
  rqm.ReportEvent(1, "before", payload);
  rqm.EnableReport(false);
  rqm.ReportEvent(1, "off", payload);
  EXPECT_EQ(rqm.RealTimeReportEvent(1, "off", payload, true), -1);
  rqm.EnableReport(true);
  EXPECT_EQ(rqm.GetStringDeviceInfo("os"), "") << "nothing is told before it is switched on";
  rqm.EnableDeviceInfo(true);
  rqm.ReportEvent(1, "after", payload);
  EXPECT_THAT(Reports(), testing::ElementsAre("before", "after on linux"));
  EXPECT_EQ(rqm.GetStringDeviceInfo("os"), "linux");
}

// Started again, the library is as a new process has it: what it was told before is gone.
TEST_F(QuantoraServerTest, AStartAgainForgetsTheSwitchesAndTheSession) {
  const auto payload = New<CustomInfo>(std::map<std::string, std::string>{{"crop", "corn"}});
  rqm.EnableDeviceInfo(true);
  ASSERT_EQ(rqm.GetStringDeviceInfo("os"), "linux");
  rqm.EnableReport(false);
  const std::string session = rqm.GetSessionID();

  NativeLibraries::RestartLoaded();
  EXPECT_EQ(rqm.GetStringDeviceInfo("os"), "");
  EXPECT_NE(rqm.GetSessionID(), session);
  rqm.ReportEvent(1, "again", payload);
  EXPECT_THAT(Reports(), testing::ElementsAre("again"));
}

}  // namespace
}  // namespace Rqm
