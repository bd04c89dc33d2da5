#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/json.h"
#include "native/nimbra/release_server.h"
#include "native/nimbra/test_authority.h"
#include "nimbra/nimbra_entries.h"
#include "support/temp_folder.h"

/// What one version manager reported, and where.
struct Reports {
  std::optional<NimbraVersionInfo> version;
  std::optional<uint32_t> error;
  int32_t errorStage = -1;
  bool success = false;
  std::string installPath;
  std::vector<std::string> actions;
  std::vector<int32_t> stages;
  /// Set while the test is inside the manager's poll; a callback outside it is a fault.
  bool inPoll = false;
  int callbacksOutsidePoll = 0;
  /// Runs inside the action callback, as the game's reaction to it.
  std::function<void(const std::string&)> onAction;

  bool Ended() const { return error || success || !installPath.empty(); }
};

/// Files of a release by path, below the resource folder.
using Contents = std::map<std::string, std::string>;

/// One version manager driven through the C entries, as the client's binding drives it.
class UpdateRun {
 public:
  explicit UpdateRun(const Json& config);
  UpdateRun(const UpdateRun&) = delete;
  UpdateRun& operator=(const UpdateRun&) = delete;
  ~UpdateRun();

  bool initialised() const { return initialised_; }
  uint64_t handle() const { return handle_; }
  Reports& reports() { return reports_; }

  bool Start();
  void Poll();
  /// Polls until the predicate holds; false after `seconds`.
  bool PollUntil(const std::function<bool()>& done, double seconds = 30);
  /// Starts, answers the version notice with `goOn` and polls until the run ends.
  void Through(bool goOn = true);
  /// What the binding does to stop the service: cancel, answer no, poll, end and release.
  void Stop();

 private:
  Reports reports_;
  void* callback_ = nullptr;
  uint64_t handle_ = 0;
  bool initialised_ = false;
};

/// A data folder, a throwaway authority, a static release server and farm-pack's releases.
class UpdaterTest : public ::testing::Test {
 public:
  UpdaterTest();
  ~UpdaterTest() override;

  std::string Data() const { return temp_ / "data"; }
  std::string Resources() const { return Data() + "/FarmUpdateSourceSave"; }
  std::string Temp() const { return Data() + "/FarmUpdateTemp"; }
  std::string Helvar() const { return Data() + "/FarmUpdateHelvar"; }

  /// Makes a release with farm-pack; gives its tree. `firstArchive` also writes the archive,
  /// which `CopyFirstArchive` then puts into the resource folder as the client's first copy does.
  std::string Pack(const std::string& name, const std::string& version, const Contents& files,
                   const std::string& extraArguments = "");
  void CopyFirstArchive(const std::string& name);
  /// Makes the server hold this release tree.
  void Publish(const std::string& release);
  ReleaseServer& server() { return *server_; }

  /// Configuration documents of the kinds of run, with the keys the library reads.
  Json SourceConfig(int maxTasks = 3) const;
  Json CheckConfig(int checkType = 1, const std::vector<std::string>& folders = {}) const;
  Json ProgramConfig(bool firstExtract) const;
  Json FirstExtractConfig(int type, const std::vector<std::string>& folders = {}) const;

  /// Installs `files` of version `version` through a first extraction.
  void InstallFirst(const std::string& version, const Contents& files);

  /// Keeps the data folder as it is, and puts it back.
  void Snapshot();
  void Restore();

  /// The resource folder holds exactly these files of the release (and none of `absent`).
  void ExpectResources(const Contents& files, const std::vector<std::string>& absent = {});
  /// The version that the updater records as installed, "" when none.
  std::string InstalledVersion() const;

  std::string serverUrl_;

 private:
  TempFolder temp_;
  TestAuthority authority_;
  std::unique_ptr<ReleaseServer> server_;
};

/// Parts of an update error code.
struct CodeParts {
  uint32_t kind;
  uint32_t downloadKind;
  uint32_t detail;
};
inline CodeParts Decode(uint32_t code) {
  return {(code >> 20) & 7, (code >> 16) & 15, code & 0xFFFFF};
}
