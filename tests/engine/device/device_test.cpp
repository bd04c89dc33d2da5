/*
 * Checks what the engine reports about its surroundings (folders, screen, power, network, memory)
 * and how it reaches outside, by starting programs and by calling registered Android methods. Much
 * of this follows one pattern: a value comes from the system or the install until one is set, and
 * returns when the setting is taken back. The settings are static and would carry over into the
 * next test, so TearDown resets Device, and the tests of folders, memory and the bridge undo their
 * own changes.
 */
#include "engine/device/device.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "base/files.h"
#include "base/native_library.h"
#include "engine/device/android_bridge.h"
#include "engine/device/folders.h"
#include "engine/device/memory_recorder.h"
#include "engine/device/process_launcher.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class DeviceTest : public EngineTest {
 protected:
  void TearDown() override {
    Engine::Device::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(DeviceTest, FoldersComeFromTheInstallUnlessSet) {
  EXPECT_EQ(Engine::Folders::StreamingAssetsPath(), Files::InstallFolder() + "/package");
  EXPECT_EQ(Engine::Folders::PersistentDataPath(), Files::InstallFolder() + "/data");
  // The user's id is part of the path, so that two users of one machine do not share a cache
  // folder.
  EXPECT_THAT(Engine::Folders::TemporaryCachePath(),
              HasSubstr("/farm-client-" + std::to_string(getuid())));
  Engine::Folders::SetPersistentDataPath("/tmp/a/");
  // The trailing slash is removed, so callers can append "/name" without doubling it.
  EXPECT_EQ(Engine::Folders::PersistentDataPath(), "/tmp/a");
  Engine::Folders::SetPersistentDataPath("");
  EXPECT_EQ(Engine::Folders::PersistentDataPath(), Files::InstallFolder() + "/data");
  // The host's folder takes the place of the one in the install, and the last line of the test
  // withdraws it again.
  NativeLibraries::SetHost({.dataFolder = "/tmp/b/"});
  EXPECT_EQ(Engine::Folders::PersistentDataPath(), "/tmp/b");
  NativeLibraries::SetHost({});
}

TEST_F(DeviceTest, TheSafeAreaLeavesOutTheInsetsOfTheScreen) {
  backend_->SetScreen({.width = 1000, .height = 500, .refreshRate = 90});
  EXPECT_EQ(Engine::Device::SafeArea(), glm::vec4(0, 0, 1000, 500));
  Engine::Device::SetSafeAreaInsets(40, 10, 60, 20);
  // The insets are left, top, right and bottom, while the area is x, y, width and height with y
  // counted from the bottom edge: x = 40, y = 20, width = 1000 - 40 - 60 = 900, height = 500 - 10
  // - 20 = 470.
  EXPECT_EQ(Engine::Device::SafeArea(), glm::vec4(40, 20, 900, 470));
  Engine::Device::SetSafeAreaInsets(2000, 0, 0, 0);
  // 1000 - 2000 would be negative; the width stops at 0.
  EXPECT_EQ(Engine::Device::SafeArea().z, 0);
  EXPECT_EQ(Engine::Device::RefreshRate(), 90);
}

TEST_F(DeviceTest, KeepsTheSwitchesThatTheBackEndAppliesAndReachesItsVibrator) {
  EXPECT_EQ(Engine::Device::SleepTimeout(), Engine::Device::kSystemSetting);
  Engine::Device::SetSleepTimeout(Engine::Device::kNeverSleep);
  EXPECT_EQ(Engine::Device::SleepTimeout(), Engine::Device::kNeverSleep);
  EXPECT_EQ(Engine::Device::VSyncCount(), 1);
  Engine::Device::SetVSyncCount(0);
  EXPECT_EQ(Engine::Device::VSyncCount(), 0);

  int vibrations = 0;
  // Kept in a named Action because Remove must be given the same one that was added; a second
  // lambda with the same text would be a different handler.
  const Action count = [&] { ++vibrations; };
  Engine::Device::Vibrated.Add(count);
  Engine::Device::Vibrate();
  Engine::Device::Vibrated.Remove(count);
  Engine::Device::Vibrate();
  EXPECT_EQ(vibrations, 1);
}

TEST_F(DeviceTest, ReachabilityComesFromTheInterfacesUnlessSet) {
  const auto found = Engine::Device::InternetReachability();
  // The answer depends on the machine that runs the test, so only its range is checked here, and
  // later that Reset brings the same answer back.
  EXPECT_GE(static_cast<int>(found), 0);
  EXPECT_LE(static_cast<int>(found), 2);
  Engine::Device::SetInternetReachability(
      Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Engine::Device::InternetReachability(),
            Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  Engine::Device::Reset();
  EXPECT_EQ(Engine::Device::InternetReachability(), found);
}

TEST_F(DeviceTest, MemoryRecordersReadTheirCounters) {
  const auto used = Engine::MemoryRecorder::StartNew("Memory", "Total Used Memory");
  const auto reserved = Engine::MemoryRecorder::StartNew("Memory", "Total Reserved Memory");
  const auto gc = Engine::MemoryRecorder::StartNew("Memory", "GC Reserved Memory");
  EXPECT_TRUE(used->Valid());
  EXPECT_GT(reserved->LastValue(), 1 << 20);
  const std::int64_t before = used->LastValue();
  // 64 MiB, filled with ones so that the memory is really written and not merely set aside. The
  // check below asks for 60 MiB, which leaves room for other memory being freed meanwhile.
  std::vector<char> block(64 << 20, 1);
  EXPECT_GE(used->LastValue() - before, 60 << 20);
  // Using the block after the measurement keeps it from being optimised away.
  EXPECT_GT(block[12345], 0);

  // A counter without a source is not valid and reads 0. The same recorder comes alive once a
  // source is provided, so it may be started first.
  EXPECT_FALSE(gc->Valid());
  EXPECT_EQ(gc->LastValue(), 0);
  Engine::MemoryRecorder::Provide("GC Reserved Memory", [] { return std::int64_t(4096); });
  EXPECT_EQ(gc->LastValue(), 4096);
  // A main-thread source is read there; other threads get what it read last.
  int reads = 0;
  Engine::MemoryRecorder::Provide(
      "GC Reserved Memory", [&] { return std::int64_t{++reads} * 1000; }, true);
  // The first read runs the source: reads becomes 1 and the value 1000. Had the other thread run
  // it as well, it would have seen 2000 and reads would be 2.
  EXPECT_EQ(gc->LastValue(), 1000);
  std::int64_t elsewhere = -1;
  std::thread([&] { elsewhere = gc->LastValue(); }).join();
  EXPECT_EQ(elsewhere, 1000);
  EXPECT_EQ(reads, 1);
  // The source refers to the local variable reads, so it has to be removed before the test
  // returns.
  Engine::MemoryRecorder::Provide("GC Reserved Memory", nullptr);
  EXPECT_FALSE(gc->Valid());
}

TEST_F(DeviceTest, StartsAProgramWithoutAShellAndTellsWhenItCannot) {
  const TempFolder folder;
  // A single file name full of shell syntax. If a shell saw it, the name would be split and a file
  // "c" would appear; passed on unchanged, it makes one file with exactly this name in the working
  // folder.
  const std::string name = "a;b $(touch c) `d`";
  ASSERT_TRUE(Engine::ProcessLauncher::Start("/usr/bin/touch", {name}, folder.Path()));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Start does not wait for the program to finish, so the test looks for the file every 5 ms and
  // gives up after ten seconds.
  while (!Files::Exists(folder / name) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(Files::Exists(folder / name));
  EXPECT_FALSE(Files::Exists(folder / "c"));

  // A program that cannot be started gives false and exactly one warning that names it.
  EXPECT_FALSE(Engine::ProcessLauncher::Start(folder / "Pashmor_latest.exe", {}, ""));
  EXPECT_THAT(Lines(Engine::LogType::Warning), ElementsAre(HasSubstr("Pashmor_latest.exe")));
}

TEST_F(DeviceTest, TheAndroidBridgeAnswersNotAvailableForWhatNobodyRegistered) {
  const std::string kActivity = "com.example.MainActivity";
  // Failure is reported in the returned object, with Ok false, a text and a null value, and not by
  // an exception.
  const auto missing = Engine::AndroidBridge::CallStatic(kActivity, "GetModel", Json::array());
  EXPECT_FALSE(missing->Ok);
  EXPECT_THAT(missing->Error, HasSubstr("not available"));
  EXPECT_TRUE(missing->Value.is_null());
  EXPECT_FALSE(Engine::AndroidBridge::HasClass(kActivity));

  Engine::AndroidBridge::RegisterMethod(kActivity, "Echo",
                                        [](const Json& arguments) { return arguments; });
  // The return type is written out because a body that only throws would otherwise be deduced as
  // void. The bridge catches the exception and passes its text on as Error.
  Engine::AndroidBridge::RegisterMethod(
      kActivity, "Fail", [](const Json&) -> Json { throw ArgumentError("no such file"); });
  Engine::AndroidBridge::RegisterField(kActivity, "currentActivity", [] { return Json(); });

  const auto echoed = Engine::AndroidBridge::CallStatic(kActivity, "Echo", Json::array({1, "a"}));
  EXPECT_TRUE(echoed->Ok);
  EXPECT_EQ(echoed->Value, Json::array({1, "a"}));
  // A single argument that is not an array is wrapped into one, so methods can count on getting an
  // array.
  EXPECT_EQ(Engine::AndroidBridge::CallStatic(kActivity, "Echo", "one")->Value,
            Json::array({"one"}));
  const auto failed = Engine::AndroidBridge::CallStatic(kActivity, "Fail", Json::array());
  EXPECT_FALSE(failed->Ok);
  EXPECT_EQ(failed->Error, "no such file");
  const auto other = Engine::AndroidBridge::CallStatic(kActivity, "GetModel", Json::array());
  // The class is known by now, so the message names the method that is lacking.
  EXPECT_THAT(other->Error, HasSubstr("the method com.example.MainActivity.GetModel"));
  // The field's value is null and the call still succeeds: callers must look at Ok, not at the
  // value, to detect failure.
  EXPECT_TRUE(Engine::AndroidBridge::GetStatic(kActivity, "currentActivity")->Ok);
  EXPECT_FALSE(Engine::AndroidBridge::GetStatic(kActivity, "other")->Ok);

  // Removes everything registered under the class; the registry is shared, so it would otherwise
  // still answer in later tests.
  Engine::AndroidBridge::Unregister(kActivity);
  EXPECT_FALSE(Engine::AndroidBridge::CallStatic(kActivity, "Echo", Json::array())->Ok);
}

}  // namespace
