#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"
#include "base/json.h"
#include "support/dev_server.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The real client, headless, taken down by SIGTERM in the middle of its start: it quits as at
// any other end, with status 0, and what the settings store wrote before is all there, with no
// half-written file beside it.
TEST(ClientQuit, ASigtermDuringTheStartQuitsCleanlyAndKeepsEverySetting) {
  const DevServer server;
  const TempFolder data;
  const TempFolder logs;
  const std::string settings = data / "FarmAssetsData/PersistentDataConfig.json";
  const std::string client = Files::InstallFolder() + "/bin/farm-client";
  std::vector<std::string> arguments = {client,
                                        "--deployment",
                                        server.DeploymentFile(),
                                        "--data-dir",
                                        data.Path(),
                                        "--headless",
                                        "--seconds",
                                        "60"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (logs / "err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, client.c_str(), &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);

  // The core component's creation stores the frame rate; the start-up chain runs on from there.
  Json before;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = ReadAll(settings);
    if (text.find("currentFrameRateType") != std::string::npos) {
      before = ParseJson(text);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_FALSE(before.is_null()) << "the start stored nothing in 30 s";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

  const Json after = ParseJson(ReadAll(settings));
  for (const auto& [key, value] : before.at("AppData").items()) {
    EXPECT_EQ(after.at("AppData").value(key, Json()), value) << key;
  }
  // An atomic write's temporary file is the file's name and six more characters.
  const std::regex temporary(R"(.+\.[^.]+\.[A-Za-z0-9]{6})");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
    EXPECT_FALSE(std::regex_match(entry.path().filename().string(), temporary)) << entry.path();
  }
  const std::string log = ReadAll(logs / "err");
  EXPECT_NE(log.find("NimbraCore OnApplicationQuit"), std::string::npos) << log;
}

}  // namespace
