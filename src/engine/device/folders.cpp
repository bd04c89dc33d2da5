/*
 * Answers each folder from the path that was set or, when that is empty, from a default worked out
 * at every request and not stored. The three set paths share one mutex. Nothing here creates a
 * folder or checks that it exists.
 */
#include "engine/device/folders.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "base/files.h"
#include "base/native_library.h"

namespace Engine {
namespace {

struct Paths {
  std::mutex mutex;
  std::string persistent;
  std::string streaming;
  std::string temporary;
};

Paths& ThePaths() {
  static Paths& paths = *new Paths;
  return paths;
}

// Keeps the last character, so "/data//" gives "/data" but the root "/" stays.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// `member` picks the path. The fallback runs after the lock is released, so its calls into other
// code do not hold up other readers or setters.
std::string Read(std::string Paths::* member, std::string (*fallback)()) {
  Paths& paths = ThePaths();
  {
    const std::lock_guard lock(paths.mutex);
    if (!(paths.*member).empty()) return paths.*member;
  }
  return fallback();
}

void Write(std::string Paths::* member, const std::string& path) {
  Paths& paths = ThePaths();
  const std::lock_guard lock(paths.mutex);
  paths.*member = WithoutTrailingSlash(path);
}

}  // namespace

std::string Folders::PersistentDataPath() {
  return Read(&Paths::persistent, [] {
    const std::string given = NativeLibraries::CurrentHost().dataFolder;
    return given.empty() ? Files::InstallFolder() + "/data" : WithoutTrailingSlash(given);
  });
}

std::string Folders::StreamingAssetsPath() {
  return Read(&Paths::streaming, [] { return Files::InstallFolder() + "/package"; });
}

std::string Folders::TemporaryCachePath() {
  return Read(&Paths::temporary, [] {
    // The user id keeps users of a shared temporary folder apart: user 1000 below /tmp gets
    // /tmp/farm-client-1000.
    return WithoutTrailingSlash(std::filesystem::temp_directory_path().string()) + "/farm-client-" +
           std::to_string(getuid());
  });
}

void Folders::SetPersistentDataPath(const std::string& path) { Write(&Paths::persistent, path); }
void Folders::SetStreamingAssetsPath(const std::string& path) { Write(&Paths::streaming, path); }
void Folders::SetTemporaryCachePath(const std::string& path) { Write(&Paths::temporary, path); }

}  // namespace Engine
