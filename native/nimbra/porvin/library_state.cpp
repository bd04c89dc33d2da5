/*
 * Holds the host's log function, the data folder and the certificate file behind one mutex, and on
 * start completes or undoes an update that was cut short.
 */
#include "nimbra/porvin/library_state.h"

#include <fmt/core.h>

#include <mutex>

#include "base/deployment.h"
#include "nimbra/porvin/release_switch.h"

namespace Library {
namespace {

// The updater's folder under the data folder, as the client names it in every configuration.
constexpr const char* kHelvarFolder = "/FarmUpdateHelvar";

const Deployment::Setting<std::string> kCaFile("tls.caFile");

std::mutex mutex;
void (*hostLog)(int, const char*) = nullptr;
std::string dataFolder;
std::string caFile;

}  // namespace

void Start(const NativeHost& host) {
  {
    const std::lock_guard lock(mutex);
    hostLog = host.log;
    dataFolder = host.dataFolder ? host.dataFolder : "";
  }
  if (host.deploymentFile && *host.deploymentFile) {
    try {
      Deployment::Load(host.deploymentFile);
      const std::lock_guard lock(mutex);
      caFile = *kCaFile;
    } catch (const std::exception& failure) {
      Log(2, fmt::format("nimbra: {}", failure.what()));
    }
  }
  // DataFolder and Log take the same mutex, which is not recursive, so no lock may be held here.
  RecoverUpdates();
}

void Log(int level, std::string_view message) {
  void (*log)(int, const char*) = nullptr;
  {
    const std::lock_guard lock(mutex);
    log = hostLog;
  }
  // Called outside the lock, so that the host's function may itself call into the library. The
  // copy ends the text with a zero, which a string_view need not have.
  if (log) log(level, std::string(message).c_str());
}

std::string CaFile() {
  const std::lock_guard lock(mutex);
  return caFile;
}

std::string DataFolder() {
  const std::lock_guard lock(mutex);
  return dataFolder;
}

void RecoverUpdates() {
  const std::string folder = DataFolder();
  if (folder.empty()) return;
  try {
    ReleaseSwitch::Recover(folder + kHelvarFolder);
  } catch (const std::exception& failure) {
    Log(2, fmt::format("nimbra: an interrupted update stays unfinished: {}", failure.what()));
  }
}

}  // namespace Library
