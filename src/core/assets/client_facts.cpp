#include "core/assets/client_facts.h"

#include <cmath>

#include "base/error.h"
#include "base/native_library.h"
#include "engine/time.h"

namespace ClientFacts {
namespace {

Sources& Installed() {
  static Sources sources;
  return sources;
}

}  // namespace

void Install(Sources sources) { Installed() = std::move(sources); }

int Platform() { return Installed().platform ? Installed().platform() : 14; }

std::uint32_t ServerTime() {
  if (Installed().serverTime) return Installed().serverTime();
  return static_cast<std::uint32_t>(std::floor(Engine::Time::UnscaledTime()));
}

void PrintMemoryUsage(const std::string& prefix) {
  if (Installed().printMemoryUsage) Installed().printMemoryUsage(prefix);
}

std::string PersistentDataFolder() {
  std::string folder = Installed().persistentDataFolder;
  if (folder.empty()) folder = NativeLibraries::CurrentHost().dataFolder;
  // Never the root of the file system, which an empty folder would give.
  if (folder.empty()) throw InvalidOperationError("the client has no persistent-data folder");
  return folder;
}

std::string StreamingAssetsFolder() {
  std::string folder = Installed().streamingAssetsFolder;
  if (folder.empty()) {
    const std::string package = NativeLibraries::CurrentHost().packageFolder;
    if (package.empty()) throw InvalidOperationError("the client has no package folder");
    folder = package + "/StreamingAssets";
  }
  return folder;
}

}  // namespace ClientFacts
