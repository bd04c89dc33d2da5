// The core library keeps its settings in memory for the life of the process.

#include <fmt/core.h>

#include <mutex>
#include <string>

#include "base/deployment.h"
#include "nimbracore/core_host.h"
#include "nimbracore/nimbracore_entries.h"
#include "nimbracore/remoteconfig/remote_config.h"

namespace {

// The mutex guards all the fields. `log` is null until the host supplies one, and messages before
// that are dropped.
struct Core {
  std::mutex mutex;
  void (*log)(int, const char*) = nullptr;
  bool started = false;
  int32_t level = 0;
  std::string configUrl;
  std::string channelId;
  std::string openId;
};

const Deployment::Setting<std::string> kCaFile("tls.caFile");

Core& TheCore() {
  static Core& core = *new Core;
  return core;
}

// Levels 0-5 of the SDK onto the host's information, warning and error.
void Log(int32_t level, const std::string& message) {
  // Takes no lock: the caller must already hold the core's mutex, which is not recursive, so
  // locking here would deadlock.
  Core& core = TheCore();
  if (level < core.level || !core.log) return;
  // 4 and 5 become 2, 2 and 3 become 1, 0 and 1 become 0.
  core.log(level >= 4 ? 2 : level >= 2 ? 1 : 0, ("nimbracore: " + message).c_str());
}

}  // namespace

NATIVE_ENTRY void native_library_start(const NativeHost* host) {
  const std::lock_guard lock(TheCore().mutex);
  if (!host) return;
  // Installed before the deployment file is loaded, so that a failure there can be reported.
  TheCore().log = host->log;
  std::string caFile;
  if (host->deploymentFile && *host->deploymentFile) {
    try {
      Deployment::Load(host->deploymentFile);
      caFile = *kCaFile;
    } catch (const std::exception& failure) {
      Log(4, failure.what());
    }
  }
  // Runs even when the load failed: the data folder is then still known, and the empty authority
  // file means the system's own.
  CoreHost::Set(host->dataFolder ? host->dataFolder : "", caFile);
}

// The first call gives 0 and repeated ones give 1, until `nimbracore_releaseInstance` resets the
// state. The arguments are ignored.
NATIVE_ENTRY int32_t nimbracore_init(const uint8_t*, int32_t) {
  Core& core = TheCore();
  const std::lock_guard lock(core.mutex);
  if (core.started) return 1;
  core.started = true;
  Log(1, "started");
  return 0;
}

NATIVE_ENTRY void nimbracore_setLogLevel(int32_t level) {
  const std::lock_guard lock(TheCore().mutex);
  TheCore().level = level;
}

NATIVE_ENTRY bool nimbracore_configure_seturl(const char* url) {
  Core& core = TheCore();
  const std::lock_guard lock(core.mutex);
  const std::string address = url ? url : "";
  if (!address.starts_with("https://") || address.size() <= 8) {
    Log(4, "the remote configuration's address is refused");
    return false;
  }
  core.configUrl = address;
  RemoteConfig::Fetch(address);
  return true;
}

NATIVE_ENTRY bool nimbracore_configure_clear() {
  RemoteConfig::Clear();
  return true;
}

NATIVE_ENTRY void nimbracore_setUserInfo(const char* channelId, const char* openId) {
  Core& core = TheCore();
  const std::lock_guard lock(core.mutex);
  core.channelId = channelId ? channelId : "";
  core.openId = openId ? openId : "";
  // The open id is the player's: it is not logged.
  Log(0, fmt::format("user of channel {} set", core.channelId));
}

// Allows another init; the log function, the level and the user's details stay.
NATIVE_ENTRY void nimbracore_releaseInstance() {
  Core& core = TheCore();
  const std::lock_guard lock(core.mutex);
  core.started = false;
  core.configUrl.clear();
  Log(1, "released");
}
