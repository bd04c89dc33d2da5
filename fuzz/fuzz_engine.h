#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/error.h"
#include "engine/device/folders.h"
#include "engine/headless/headless_backend.h"
#include "engine/loop.h"
#include "engine/random.h"

/// The engine on its headless back end, started once for a whole fuzzing run, with every data
/// folder inside one scratch folder of its own, so that nothing a target does reaches the user's
/// files. The scratch folder is the working folder too. Main thread only.
class FuzzEngine {
 public:
  static FuzzEngine& Get() {
    static FuzzEngine engine;
    return engine;
  }

  const std::string& Scratch() const { return scratch_; }
  /// Runs frames, so that queued work and per-frame components get their turn.
  void Step(int frames = 1) { backend_->Step(frames, 1.0 / 60); }

 private:
  FuzzEngine() {
    std::string pattern = (std::filesystem::temp_directory_path() / "farm-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw FileError("cannot create " + pattern);
    scratch_ = pattern;
    for (const char* sub : {"data", "streaming", "cache"}) {
      std::filesystem::create_directories(scratch_ + "/" + sub);
    }
    std::filesystem::current_path(scratch_);
    setenv("HOME", scratch_.c_str(), 1);
    Engine::Folders::SetPersistentDataPath(scratch_ + "/data");
    Engine::Folders::SetStreamingAssetsPath(scratch_ + "/streaming");
    Engine::Folders::SetTemporaryCachePath(scratch_ + "/cache");
    auto backend = std::make_unique<Engine::HeadlessBackend>();
    backend_ = backend.get();
    Engine::Loop::Start(std::move(backend));
    Engine::Random::SetSeed(1);
  }

  std::string scratch_;
  Engine::HeadlessBackend* backend_ = nullptr;
};
