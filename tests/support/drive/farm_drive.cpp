// farm-drive: the real shell on the headless back end, with the clock in a script's hands.
//
//     farm-drive [--platform N] [--build-kind release|debug|debug2] [--data-dir DIR]
//                [--deployment FILE] [--package DIR] [--boot]
//                [--count-writes | --fail-write N [--onward]] SCRIPT.lua
//
// The script runs as a coroutine between frames; it may pause, resume and quit the application
// (`drive.pause()`, `drive.resume()`, `drive.quit()`), and the application quits when it ends. It
// starts with an empty scene and the Lua host, or with --boot at the splash, as the client starts;
// the script then runs in a Lua environment of its own beside the game's. Exit 0 when it ends;
// otherwise 1, with the error and the log's tail on stderr.
//
// --count-writes counts every file write of the run through the write seam (`Files::WriteFaults`)
// and lists each as "write N: ACTION PATH" when the run ends; --fail-write N fails write N, and
// with --onward every later one too, until the script lifts the faults. Either prints "writes: N",
// the count, when the run ends, and each failed write as "write fault N: ACTION PATH" on stderr.
#include "drive/farm_drive.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>

#include "base/deployment.h"
#include "base/files.h"
#include "base/native_library.h"
#include "base/scope_exit.h"
#include "core/app/client.h"
#include "core/build/build_kind.h"
#include "core/lua/embla_manager.h"
#include "core/lua/lua_table.h"
#include "engine/assets/scene_files.h"
#include "engine/device/folders.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_utility.h"
#include "engine/ui/ui_scene.h"
#include "support/temp_folder.h"

namespace {

constexpr size_t kTailLines = 30;

Engine::HeadlessBackend* backend = nullptr;
int platform = 14;
std::string buildKind = "release";
Files::WriteFaults writeFaults;
bool listWrites = false;
std::mutex listedMutex;
std::vector<std::string> listedWrites;  // in the order of their numbers

void SeeWrite(int64_t number, const char* action, const char* path, bool fails) {
  if (fails)
    std::fprintf(stderr, "write fault %lld: %s %s\n", static_cast<long long>(number), action, path);
  if (!listWrites) return;
  const std::lock_guard lock(listedMutex);
  if (listedWrites.size() < static_cast<size_t>(number)) listedWrites.resize(number);
  listedWrites[number - 1] = std::string(action) + " " + path;
}

Ref<Engine::SceneObject> Existing(const std::string& path) {
  Ref<Engine::SceneObject> object = Engine::SceneObject::Find(path);
  if (!object) throw MissingObjectError("no active scene object at " + path);
  return object;
}

struct LogBook {
  std::mutex mutex;
  std::vector<std::string> lines;
};

LogBook& TheLog() {
  static LogBook& book = *new LogBook;
  return book;
}

// The `drive` table and the loop that resumes the script between frames.
constexpr const char* kDriver = R"lua(
local script, path = ...
drive = {}
function drive.step(frames, dt)
  coroutine.yield(frames or 1, dt or 1 / 60)
end
-- The machine's time at the last frame of a wait that follows the clock; nil while waits step a
-- sixtieth of a second a frame, as fast as the machine runs them.
local clock
function drive.follow_clock()
  clock = CS.FarmDrive.RealTime()
end
local function waitStep()
  if not clock then return 1 / 60 end
  local now = CS.FarmDrive.RealTime()
  local step = math.max(now - clock, 0.001)
  clock = now
  return step
end
function drive.wait(predicate, seconds)
  local deadline = CS.FarmDrive.RealTime() + (seconds or 10)
  while not predicate() do
    if CS.FarmDrive.RealTime() > deadline then
      error("drive.wait timed out after " .. tostring(seconds or 10) .. " s", 2)
    end
    coroutine.yield(1, waitStep())
  end
end
function drive.active(path)
  return CS.FarmDrive.Active(path)
end
function drive.text(path)
  return CS.FarmDrive.Text(path)
end
function drive.click(path)
  local at = type(path) == "string" and CS.FarmDrive.ScreenCentre(path) or CS.FarmDrive.CentreOf(path)
  CS.FarmDrive.Touch(at, true)
  coroutine.yield(1, 1 / 60)
  CS.FarmDrive.Touch(at, false)
  coroutine.yield(1, 1 / 60)
end
function drive.screenshot(file)
  CS.FarmDrive.Screenshot(file)
  return file
end
function drive.screen(width, height)
  CS.FarmDrive.SetScreen(width, height)
end
function drive.log()
  return CS.FarmDrive.Log()
end
function drive.pause()
  CS.FarmDrive.SetPaused(true)
  coroutine.yield(1, 1 / 60)
end
function drive.resume()
  CS.FarmDrive.SetPaused(false)
  coroutine.yield(1, 1 / 60)
end
function drive.quit()
  CS.FarmDrive.Quit()
end
local chunk = assert(load(script, "@" .. path))
local co = coroutine.create(chunk)
while true do
  local ok, frames, dt = coroutine.resume(co)
  if not ok then error(debug.traceback(co, frames), 0) end
  if coroutine.status(co) == "dead" then return end
  CS.FarmDrive.Step(frames, dt)
end
)lua";

}  // namespace

void FarmDrive::Step(int frames, double seconds) {
  if (frames < 0 || seconds < 0) throw ArgumentError("frames and seconds cannot be negative");
  if (Engine::Loop::HasQuit()) throw InvalidOperationError("the application has quit");
  backend->Step(frames, seconds);
}

void FarmDrive::SetPaused(bool paused) { backend->SetPaused(paused); }

void FarmDrive::Quit() { Engine::Loop::QuitApplication(); }

std::vector<std::string> FarmDrive::Log() {
  const std::lock_guard lock(TheLog().mutex);
  return TheLog().lines;
}

double FarmDrive::RealTime() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool FarmDrive::Active(const std::string& path) {
  return Engine::SceneObject::Find(path) != nullptr;
}

std::string FarmDrive::Text(const std::string& path) {
  const Ref<Engine::SceneObject> object = Existing(path);
  if (const Ref<Engine::InputField> field = object->GetComponent<Engine::InputField>()) {
    return field->get_text();
  }
  if (const Ref<Engine::Text> text = object->GetComponent<Engine::Text>()) return text->text;
  throw MissingObjectError(path + " shows no text");
}

glm::vec2 FarmDrive::ScreenCentre(const std::string& path) { return CentreOf(Existing(path)); }

glm::vec2 FarmDrive::CentreOf(const Ref<Engine::SceneObject>& object) {
  if (!object || !object->IsActiveInHierarchy()) throw MissingObjectError("no active object there");
  const Ref<Engine::UiRect> rect = object->GetTransform().As<Engine::UiRect>();
  if (!rect) throw ArgumentError(object->Name() + " has no UI rectangle");
  if (!Engine::EventSystem::get_current())
    throw InvalidOperationError("the scene has no event system");
  Engine::UiScene::Layout();
  return Engine::UiRectUtility::ScreenCentre(rect);
}

void FarmDrive::Touch(glm::vec2 position, bool pressed) {
  if (pressed) {
    Engine::Input::Press(0, position);
  } else {
    Engine::Input::Release(0, position);
  }
}

void FarmDrive::Finger(int fingerId, glm::vec2 position, const std::string& change) {
  if (change == "press") {
    Engine::Input::Press(fingerId, position);
  } else if (change == "move") {
    Engine::Input::Move(fingerId, position);
  } else if (change == "release") {
    Engine::Input::Release(fingerId, position);
  } else {
    throw ArgumentError("a finger can press, move or release, not " + change);
  }
}

void FarmDrive::SetAcceleration(glm::vec3 acceleration) {
  Engine::Input::SetAcceleration(acceleration);
}

void FarmDrive::SetScreen(int width, int height) {
  if (width <= 0 || height <= 0) throw ArgumentError("a screen has a positive width and height");
  Engine::ScreenInfo screen = backend->Screen();
  screen.width = width;
  screen.height = height;
  backend->SetScreen(screen);
}

void FarmDrive::Screenshot(const std::string& file) { backend->SaveScreenshot(file); }

std::vector<std::string> FarmDrive::FilesUnder(const std::string& folder) {
  if (!std::filesystem::is_directory(folder)) throw ArgumentError(folder + " is no folder");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  std::ranges::sort(files);
  return files;
}

int FarmDrive::SceneObjectCount() {
  int count = 0;
  const auto walk = [&count](const auto& self, const Ref<Engine::SceneObject>& object) -> void {
    ++count;
    for (const Ref<Engine::SceneObject>& child : object->Children()) self(self, child);
  };
  for (const Ref<Engine::SceneObject>& root : Engine::Scene::Roots()) walk(walk, root);
  return count;
}

bool FarmDrive::Sanitized() { return FARM_SANITIZED; }

double FarmDrive::ResidentBytes() {
  // The second figure of statm is the resident size in pages.
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (!(statm >> pages >> resident)) throw FileError("cannot read /proc/self/statm");
  return double(resident) * double(sysconf(_SC_PAGESIZE));
}

void FarmDrive::LiftWriteFaults() { writeFaults.failing = 0; }

int FarmDrive::Writes() { return static_cast<int>(writeFaults.writes); }

int FarmDrive::Platform() { return platform; }
std::string FarmDrive::BuildKind() { return buildKind; }

int main(int argc, char** argv) {
  CLI::App app("Drives the shell on the headless back end with a Lua script.");
  std::string script;
  std::string dataFolder;
  std::string deployment;
  app.add_option("--platform", platform, "the platform code");
  app.add_option("--build-kind", buildKind, "the kind of build")
      ->check(CLI::IsMember({"release", "debug", "debug2"}));
  app.add_option("--data-dir", dataFolder, "where the player's data is kept");
  app.add_option("--deployment", deployment, "the deployment file");
  std::string package;
  app.add_option("--package", package,
                 "the application package's files (default: the build's \"package\")");
  bool boot = false;
  app.add_flag("--boot", boot, "start at the splash, as the client does");
  bool countWrites = false;
  int64_t failWrite = 0;
  bool onward = false;
  auto* const counting = app.add_flag("--count-writes", countWrites, "list the run's file writes");
  auto* const failing =
      app.add_option("--fail-write", failWrite, "fail the Nth file write")->excludes(counting);
  app.add_flag("--onward", onward, "with --fail-write, fail every later write too")->needs(failing);
  app.add_option("script", script, "the Lua script")->required();
  CLI11_PARSE(app, argc, argv);
  if (countWrites || failWrite > 0) {
    // Set before the first native library loads, so that it counts on the same plan.
    listWrites = countWrites;
    writeFaults.failing = failWrite;
    writeFaults.onward = onward;
    writeFaults.seen = SeeWrite;
    Files::PlanWriteFaults(&writeFaults);
  }
  const ScopeExit countOfWrites([&] {
    if (!Files::PlannedWriteFaults()) return;
    const std::lock_guard lock(listedMutex);
    for (size_t i = 0; i < listedWrites.size(); ++i) {
      std::printf("write %zu: %s\n", i + 1, listedWrites[i].c_str());
    }
    std::printf("writes: %d\n", FarmDrive::Writes());
  });

  Engine::Log::Received.Add([](Engine::LogType, const std::string& line) {
    const std::lock_guard lock(TheLog().mutex);
    TheLog().lines.push_back(line);
  });
  try {
    // A run of its own leaves nothing behind, and parallel runs do not share their settings.
    std::optional<TempFolder> scratch;
    if (dataFolder.empty()) dataFolder = scratch.emplace().Path();
    Build::Override(platform, buildKind == "debug"    ? Build::Kind::Debug
                              : buildKind == "debug2" ? Build::Kind::Debug2
                                                      : Build::Kind::Release);
    Client::Prepare({.deploymentFile = deployment, .dataFolder = dataFolder});
    if (!package.empty()) Engine::Folders::SetStreamingAssetsPath(package);
    auto headless = std::make_unique<Engine::HeadlessBackend>();
    backend = headless.get();
    Engine::Loop::Start(std::move(headless));
    // Without --boot the script is the game and runs in the host's environment. With it the
    // game's first main scene makes the host's environment, which the game's scripts fill, so
    // the script has one of its own beside it.
    const Ref<EmblaManager> host = EmblaManager::One();
    Ref<Embla::LuaEnv> driver;
    if (boot) {
      Embla::LuaEnv::SetPrintSink([](const std::string& line) { Engine::Log::Info(line); });
      driver = New<Embla::LuaEnv>();
    } else {
      host->Init();
      driver = host->env;
    }
    if (boot) {
      Engine::SceneFiles::Install();
      Engine::Scene::LoadScene(Client::kFirstScene);
    }
    const std::string text = Files::ReadText(script);
    auto& env = *driver;
    env.Global()->Set("FARM_DRIVE_SCRIPT", text);
    env.Global()->Set("FARM_DRIVE_PATH", script);
    env.DoString(std::string("local f = load(") + "[==[" + kDriver +
                     "]==], '=driver') return f(FARM_DRIVE_SCRIPT, FARM_DRIVE_PATH)",
                 "driver");
    Engine::Loop::Stop();
    return 0;
  } catch (const std::exception& failure) {
    std::cerr << "farm-drive: " << failure.what() << "\n";
    const std::vector<std::string> lines = FarmDrive::Log();
    const size_t first = lines.size() > kTailLines ? lines.size() - kTailLines : 0;
    if (first < lines.size()) std::cerr << "The log's last lines:\n";
    for (size_t i = first; i < lines.size(); ++i) std::cerr << "  " << lines[i] << "\n";
    return 1;
  }
}
