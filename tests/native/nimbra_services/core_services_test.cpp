// The core library's remote configuration, served from a file of the development server, and its
// game log on disk.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "base/deployment.h"
#include "base/files.h"
#include "base/native_library.h"
#include "nimbracore/nimbracore_entries.h"
#include "support/dev_server.h"

namespace {

// The wait loop below only sleeps and never pumps the library, so the callback has to be able to
// run on another thread while the test polls this flag; hence the atomic.
std::atomic<bool> refreshed = false;
// Written before refreshed is set and read only after refreshed was seen true, which is what keeps
// this plain string free of a data race. Keep that order.
std::string keys;

TEST(CoreServices, RemoteConfigurationComesFromTheServersFile) {
  DevServer server;
  Files::CreateFolders(server.StaticFolder() + "/cloud");
  Files::WriteAtomically(server.StaticFolder() + "/cloud/config.json",
                         R"({"bonus": 3, "big": 5000000000, "on": true, "rate": 1.5,
                             "motto": "say \"hi\"", "list": [1, 2]})");
  Deployment::Load(server.DeploymentFile());
  NativeLibraries::RestartLoaded();
  // A lambda without captures converts to a plain function pointer, so its results go to the
  // globals above. It is registered before the URL is set, so that the first refresh cannot be
  // missed.
  NATIVE_CALL("nimbracore", zentra_remoteconfig_SetCallback)([](void* list) {
    keys = static_cast<const char*>(list);
    refreshed = true;
  });
  // With no configuration fetched yet, the caller's default comes back.
  EXPECT_EQ(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetInt)("bonus", -1), -1);
  const std::string url = server.Deployment()["cloudServices"]["remoteConfig"];
  ASSERT_TRUE(NATIVE_CALL("nimbracore", nimbracore_configure_seturl)(url.c_str()));
  for (int i = 0; i < 5000 && !refreshed; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(refreshed);
  EXPECT_EQ(keys, "bonus,big,on,rate,motto,list");

  EXPECT_EQ(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetInt)("bonus", -1), 3);
  // 5000000000 is above 2147483647, so the 32-bit getter gives the default instead of a wrapped
  // value such as 705032704.
  EXPECT_EQ(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetInt)("big", -1), -1);
  EXPECT_EQ(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetLong)("big", -1), 5000000000);
  EXPECT_TRUE(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetBool)("on", false));
  // The number 3 is not taken for true.
  EXPECT_FALSE(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetBool)("bonus", false));
  EXPECT_EQ(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetDouble)("rate", 0), 1.5);
  char buffer[1280];
  ASSERT_TRUE(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetString)("motto", buffer, 1280, "d"));
  EXPECT_STREQ(buffer, "say \"hi\"");
  // The motto has 8 characters and needs a ninth byte for the terminator, so 8 bytes are one too
  // few.
  EXPECT_FALSE(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetString)("motto", buffer, 8, "d"));
  // A value that is not a string comes back as compact JSON: the space in the file's [1, 2] is
  // gone.
  ASSERT_TRUE(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetString)("list", buffer, 1280, "d"));
  EXPECT_STREQ(buffer, "[1,2]");
  // A missing key still succeeds and copies the default into the buffer.
  ASSERT_TRUE(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetString)("none", buffer, 1280, "d"));
  EXPECT_STREQ(buffer, "d");

  ASSERT_TRUE(NATIVE_CALL("nimbracore", nimbracore_configure_clear)());
  EXPECT_EQ(NATIVE_CALL("nimbracore", zentra_remoteconfig_GetInt)("bonus", -1), -1);
}

TEST(CoreServices, TheGameLogWritesFilesAndRemovesOldOnes) {
  TempFolder data;
  NativeLibraries::SetHost({.dataFolder = data.Path()});
  NativeLibraries::RestartLoaded();
  NATIVE_CALL("nimbracore", nimbra_log_init)();
  NATIVE_CALL("nimbracore", nimbra_log_set_loglevel)(1);
  EXPECT_EQ(NATIVE_CALL("nimbracore", nimbra_log_get_loglevel)(), 1);
  // Modes that compress or encrypt are not carried out, so they are refused.
  EXPECT_FALSE(NATIVE_CALL("nimbracore", nimbra_log_set_option_int)("mode", 2));
  EXPECT_TRUE(NATIVE_CALL("nimbracore", nimbra_log_set_option_int)("max_file_size", 50));
  EXPECT_FALSE(NATIVE_CALL("nimbracore", nimbra_log_set_option_str)("prefix", "../x"));
  ASSERT_TRUE(NATIVE_CALL("nimbracore", nimbra_log_set_option_str)("prefix", "farm"));

  // Level 0 lies below the level 1 set above, so this line must not reach the disk.
  NATIVE_CALL("nimbracore", nimbra_log_logx)(0, "debug, not written", "a.lua", 1, "f", "t");
  for (int i = 0; i < 4; ++i) {
    NATIVE_CALL("nimbracore", nimbra_log_logx)(4, "harvest\nfailed", "farm.lua", 12, "Harvest",
                                               "crop");
  }
  const std::string folder = data / "NimbraLog";
  std::vector<std::string> files;
  std::string all;
  // The order of a directory listing is unspecified, so files[0] may be any of the four. The
  // checks below hold for whichever it is.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files.push_back(entry.path().string());
    all += Files::ReadText(entry.path().string());
  }
  // Each line passes the 50 bytes, so each begins a file of its own.
  EXPECT_EQ(files.size(), 4u);
  EXPECT_EQ(all.find("debug"), std::string::npos);
  // The newline inside the message became a space, which keeps one call on one line.
  EXPECT_NE(all.find("[R][crop][farm.lua:12 Harvest] harvest failed\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::path(files[0]).filename().string().starts_with("farm_"));

  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  std::filesystem::last_write_time(files[0], old);
  // Only the file aged to 48 hours is past the 24 given here; the other three were just written.
  EXPECT_EQ(NATIVE_CALL("nimbracore", nimbra_log_remove_logfile)(24, 0), 1);
  EXPECT_FALSE(std::filesystem::exists(files[0]));
  // Three files are left and two are removed, so one stays.
  EXPECT_EQ(NATIVE_CALL("nimbracore", nimbra_log_remove_logfile)(0, 1), 2);
}

}  // namespace
