#include "core/app/client.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "base/deployment.h"
#include "base/files.h"
#include "base/native_library.h"
#include "core/build/build_kind.h"
#include "engine/assets/scene_files.h"
#include "engine/device/folders.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/log_viewer/log_history.h"
#include "engine/loop.h"
#include "engine/scene/scene.h"
#include "engine/sdl/sdl_backend.h"

namespace Client {
namespace {

void LogFromLibrary(int level, const char* message) {
  if (level >= 2) {
    Engine::Log::Error(message);
  } else if (level == 1) {
    Engine::Log::Warning(message);
  } else {
    Engine::Log::Info(message);
  }
}

std::unique_ptr<Engine::Backend> MakeBackend(bool headless) {
  if (!headless) {
    try {
      return std::make_unique<Engine::SdlBackend>("Farm");
    } catch (const InvalidOperationError& failure) {
      std::fprintf(stderr, "farm-client: no display (%s); running headless\n", failure.what());
    }
  }
  return std::make_unique<Engine::HeadlessBackend>();
}

}  // namespace

void Prepare(const Options& options) {
  Engine::LogHistory::Start();
  if (!options.deploymentFile.empty()) Deployment::Load(options.deploymentFile);
  Files::CreateFolders(options.dataFolder);
  Engine::Folders::SetPersistentDataPath(options.dataFolder);
  Engine::Folders::SetTemporaryCachePath(options.dataFolder + "/cache");
  NativeLibraries::SetHost({.dataFolder = options.dataFolder,
                            .packageFolder = Engine::Folders::StreamingAssetsPath(),
                            .appVersion = Build::AppVersion(),
                            .log = &LogFromLibrary});
}

int Run(const Options& options) {
  Prepare(options);
  std::unique_ptr<Engine::Backend> made = MakeBackend(options.headless);
  auto* headless = dynamic_cast<Engine::HeadlessBackend*>(made.get());
  Engine::Backend* backend = made.get();
  Engine::Loop::Start(std::move(made));
  Engine::SceneFiles::Install();
  Engine::Scene::LoadScene(kFirstScene);

  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  while (!Engine::Loop::QuitRequested() && !backend->QuitRequested()) {
    if (headless) {
      // Without a window nothing paces the frames: they follow the clock at the target rate.
      const auto now = std::chrono::steady_clock::now();
      headless->Step(1, std::chrono::duration<double>(now - last).count());
      last = now;
      if (options.until && options.until()) break;
      if (options.seconds > 0 &&
          std::chrono::duration<double>(now - start).count() >= options.seconds) {
        if (options.until) {
          std::fprintf(stderr, "farm-client: not there after %g s\n", options.seconds);
          status = 1;
        }
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    } else {
      Engine::Loop::RunFrame();
    }
  }
  if (headless && !options.screenshot.empty()) {
    headless->SaveScreenshot(options.screenshot);
    std::printf("%s\n", options.screenshot.c_str());
  }
  Engine::Loop::Stop();
  return status;
}

}  // namespace Client
