/*
 * Starts the process's services, picks a back end and drives the frame loop until something ends
 * it. Prepare sets up what the native libraries and bridges need, then Run hands the back end to
 * the engine loop and loads the first scene. After each frame the loop handles the optional extras
 * in turn: timings, automatic presses, the button list, the goal and the time limit. The exit code
 * is 0 unless a goal was set and the run ended without reaching it.
 */
#include "core/app/client.h"
#include "core/app/button_report.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <fmt/core.h>

#include "base/deployment.h"
#include "base/files.h"
#include "base/native_library.h"
#include "base/scope_exit.h"
#include "core/build/build_kind.h"
#include "engine/assets/scene_files.h"
#include "engine/device/folders.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/log_viewer/log_history.h"
#include "engine/loop.h"
#include "engine/quit_signals.h"
#include "engine/scene/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/time.h"
#include "sdk/cloud/porvin/cu_tovik_mobile_bridge.h"
#include "startup/account/main_activity_bridge.h"
#include "startup/update/game_activity.h"

namespace Client {
namespace {

void LogFromLibrary(int level, const char* message) {
  // Levels of 2 and above are errors, 1 is a warning, and everything else, negative numbers
  // included, is plain information.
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
    // A missing display is no reason to fail: the client goes on without a window. Other kinds of
    // exception pass through to the caller.
    try {
      return std::make_unique<Engine::SdlBackend>("Farm");
    } catch (const InvalidOperationError& failure) {
      std::fprintf(stderr, "farm-client: no display (%s); running headless\n", failure.what());
    }
  }
  return std::make_unique<Engine::HeadlessBackend>();
}

void Report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Output to a pipe is held back in blocks, so without the flush a program reading these lines
  // would get them late.
  std::fflush(stdout);
}

// The most memory the process has held so far, as the kernel counts it.
long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // "VmHWM:" is six characters long; strtol then skips the blanks and stops before the unit. A
    // file that cannot be read or has no such line gives -1.
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Presses like a player: down in one frame, up in the next, and no second press of the same
// button until it has had a second to take effect.
class Presser {
 public:
  void Step(const std::vector<std::string>& names) {
    // The release takes a whole step of its own and uses the stored point, so it lands where the
    // press did even if the button has since moved or gone.
    if (down_) {
      Engine::Input::Release(0, at_);
      down_ = false;
      return;
    }
    const std::optional<ButtonReport::Found> found = ButtonReport::Topmost(names);
    const auto now = std::chrono::steady_clock::now();
    // The one-second wait holds for the same path alone; a different button that comes up on top
    // is pressed at once.
    if (!found || (found->path == last_ && now - pressed_ < std::chrono::seconds(1))) return;
    at_ = found->point;
    Engine::Input::Press(0, at_);
    down_ = true;
    last_ = found->path;
    pressed_ = now;
  }

 private:
  bool down_ = false;
  glm::vec2 at_{0.0f};
  std::string last_;
  std::chrono::steady_clock::time_point pressed_;
};

}  // namespace

void Prepare(const Options& options) {
  Engine::LogHistory::Start();
  if (!options.deploymentFile.empty()) Deployment::Load(options.deploymentFile);
  // The folder is made before its path is given to the engine and to the native libraries, which
  // are told to keep their data there.
  Files::CreateFolders(options.dataFolder);
  Engine::Folders::SetPersistentDataPath(options.dataFolder);
  Engine::Folders::SetTemporaryCachePath(options.dataFolder + "/cache");
  NativeLibraries::SetHost({.dataFolder = options.dataFolder,
                            .packageFolder = Engine::Folders::StreamingAssetsPath(),
                            .appVersion = Build::AppVersion(),
                            .log = &LogFromLibrary});
  MainActivityBridge::Register();
  CuTovikMobileBridge::Register();
  GameActivity::Start(options.dataFolder);
}

int Run(const Options& options) {
  // Before the window opens, so that its library leaves the two signals to the client.
  Engine::QuitSignals::Catch();
  // Runs on every way out of this function, also when preparing or loading the first scene throws.
  const ScopeExit release([] { Engine::QuitSignals::Release(); });
  Prepare(options);
  std::unique_ptr<Engine::Backend> made = MakeBackend(options.headless);
  // Asks which back end was really made, not what the options wanted, so a client that fell back
  // for lack of a display is also stepped and slept as headless. Null means there is a window.
  // Both raw pointers are taken before the move, which leaves `made` empty.
  auto* headless = dynamic_cast<Engine::HeadlessBackend*>(made.get());
  Engine::Backend* backend = made.get();
  Engine::Loop::Start(std::move(made));
  Engine::SceneFiles::Install();
  Engine::Scene::LoadScene(kFirstScene);

  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  std::int64_t mainSceneFrame = -1;
  std::string shownButtons;
  Presser presser;
  bool ownEnd = false;
  while (!Engine::Loop::QuitRequested() && !backend->QuitRequested() &&
         !Engine::QuitSignals::Caught()) {
    if (headless) {
      // Without a window nothing paces the frames: they follow the clock at the target rate.
      const auto now = std::chrono::steady_clock::now();
      // One frame is stepped with the real time since the last one, so game time keeps up with the
      // clock even when a frame was slow.
      headless->Step(1, std::chrono::duration<double>(now - last).count());
      last = now;
    } else {
      Engine::Loop::RunFrame();
    }
    if (options.timings) {
      if (Engine::Time::FrameCount() == 1) Report("first-frame");
      // Notes the first frame after which the scene is no longer the splash; the
      // "frames-after-splash" figure counts from it.
      if (mainSceneFrame < 0 && Engine::Scene::Name() != kFirstScene) {
        mainSceneFrame = Engine::Time::FrameCount();
      }
    }
    if (headless && !options.press.empty()) presser.Step(options.press);
    if (options.printButtons) {
      std::string buttons = ButtonReport::Describe();
      // The remembered text starts empty, so nothing is printed until a first button comes up.
      // When the last one goes, a "buttons: " line with an empty list follows.
      if (buttons != shownButtons) {
        Report("buttons: " + buttons);
        shownButtons = std::move(buttons);
      }
    }
    // Asked before the time limit, so a run that gets there in the very frame in which its time
    // runs out still succeeds.
    if (options.until && options.until()) {
      if (options.timings) {
        Report(fmt::format("game-shown frames-after-splash={} peak-rss-kb={}",
                           Engine::Time::FrameCount() - mainSceneFrame, PeakResidentKilobytes()));
      }
      ownEnd = true;
      break;
    }
    const auto now = std::chrono::steady_clock::now();
    // Zero seconds means no limit. Running out of time is the normal end of a timed run and
    // becomes a failure when a goal was set.
    if (options.seconds > 0 &&
        std::chrono::duration<double>(now - start).count() >= options.seconds) {
      if (options.until) {
        std::fprintf(stderr, "farm-client: not there after %g s\n", options.seconds);
        status = 1;
      }
      ownEnd = true;
      break;
    }
    // Keeps the loop from using a whole processor core: 16 ms of sleep allows at most about 62
    // frames a second.
    if (headless) std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  // `ownEnd` is false when the loop condition ended the run, that is by a quit request, a closed
  // window or a signal.
  if (options.until && !ownEnd) {
    // Closed or stopped before the game was up: the run did not get where it was asked to.
    std::fprintf(stderr, "farm-client: ended before the game's first screen was up\n");
    status = 1;
  }
  if (headless && !options.screenshot.empty()) {
    // Taken before the loop is stopped, while the scene and the back end are still there to be
    // drawn.
    headless->SaveScreenshot(options.screenshot);
    std::printf("%s\n", options.screenshot.c_str());
  }
  Engine::Loop::Stop();
  return status;
}

}  // namespace Client
