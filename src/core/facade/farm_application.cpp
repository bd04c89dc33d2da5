#include "core/facade/farm_application.h"

#include <algorithm>
#include <chrono>

#include "base/date_time.h"
#include "base/error.h"
#include "base/version.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/build/build_kind.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time.h"

namespace {

constexpr int kDesktop = 10;
constexpr const char* kCurrentAssetsVersion = "currentAssetsVersion";
constexpr const char* kNoAssetsVersion = "0.0.0.0";

DateTime LocalNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::Local(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace

int FarmApplication::GetPlatform() {
  HOTFIX(GetPlatform);
  return Build::Platform();
}

bool FarmApplication::get_isEditor() {
  HOTFIX(get_isEditor);
  return false;
}

bool FarmApplication::CheckDebugApp() {
  HOTFIX(CheckDebugApp);
  return Build::CurrentKind() == Build::Kind::Debug;
}

bool FarmApplication::CheckDebugApp2() {
  HOTFIX(CheckDebugApp2);
  return Build::CurrentKind() == Build::Kind::Debug2;
}

bool FarmApplication::CheckReleaseApp() {
  HOTFIX(CheckReleaseApp);
  return Build::CurrentKind() == Build::Kind::Release;
}

bool FarmApplication::get_requestTesServer() {
  HOTFIX(get_requestTesServer);
  return _requestTesServer;
}

void FarmApplication::set_requestTesServer(bool on) {
  HOTFIX(set_requestTesServer, on);
  _requestTesServer = on;
}

bool FarmApplication::CheckInTestServer() {
  HOTFIX(CheckInTestServer);
  return get_requestTesServer();
}

bool FarmApplication::get_isHostPlayer() {
  HOTFIX(get_isHostPlayer);
  return _isHostPlayer;
}

void FarmApplication::set_isHostPlayer(bool host) {
  HOTFIX(set_isHostPlayer, host);
  _isHostPlayer = host;
}

int FarmApplication::get_fps() {
  HOTFIX(get_fps);
  return _fps;
}

void FarmApplication::set_fps(int fps) {
  HOTFIX(set_fps, fps);
  _fps = fps;
}

void FarmApplication::SetServerTime(std::uint32_t _servertime) {
  HOTFIX(SetServerTime, _servertime);
  serverTime = _servertime;
  setServerTime_unscaledTime = static_cast<int>(Engine::Time::UnscaledTime());
}

std::uint32_t FarmApplication::GetServerTime() {
  HOTFIX(GetServerTime);
  // Unsigned 32-bit arithmetic, as the server's clock is; unscaled time keeps it going in a pause.
  const auto now = static_cast<std::uint32_t>(static_cast<int>(Engine::Time::UnscaledTime()));
  return serverTime + now - static_cast<std::uint32_t>(setServerTime_unscaledTime);
}

std::string FarmApplication::get_currentAppVersion() {
  HOTFIX(get_currentAppVersion);
  return std::string(Build::AppVersion()) + ".0";
}

std::string FarmApplication::get_latestAppVersion() {
  HOTFIX(get_latestAppVersion);
  return _latestAppVersion.empty() ? get_currentAppVersion() : _latestAppVersion;
}

void FarmApplication::set_latestAppVersion(const std::string& version) {
  HOTFIX(set_latestAppVersion, version);
  _latestAppVersion = version;
}

std::string FarmApplication::get_latestAssetsVersion() {
  HOTFIX(get_latestAssetsVersion);
  return _latestAssetsVersion;
}

void FarmApplication::set_latestAssetsVersion(const std::string& version) {
  HOTFIX(set_latestAssetsVersion, version);
  _latestAssetsVersion = version;
}

bool FarmApplication::CheckUpdateApp() {
  HOTFIX(CheckUpdateApp);
  return Version::Parse(get_latestAppVersion()) > Version::Parse(get_currentAppVersion());
}

std::string FarmApplication::get_currentAssetsVersion() {
  HOTFIX(get_currentAssetsVersion);
  if (_currentAssetsVersion.empty()) {
    const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
    _currentAssetsVersion = store->GetAppData(kCurrentAssetsVersion);
    if (_currentAssetsVersion.empty()) {
      _currentAssetsVersion = kNoAssetsVersion;
      store->SetAppData(kCurrentAssetsVersion, _currentAssetsVersion);
    }
  }
  return _currentAssetsVersion;
}

void FarmApplication::set_currentAssetsVersion(const std::string& version) {
  HOTFIX(set_currentAssetsVersion, version);
  _currentAssetsVersion = version;
  PersistentAssetsManager::One()->SetAppData(kCurrentAssetsVersion, version);
}

bool FarmApplication::CheckUpdateAssets() {
  HOTFIX(CheckUpdateAssets);
  return Version::Parse(get_latestAssetsVersion()) > Version::Parse(get_currentAssetsVersion());
}

bool FarmApplication::CheckPreReleaseApp() {
  HOTFIX(CheckPreReleaseApp);
  return PersistentAssetsManager::One()->GetAppData("PreRelease") == "1";
}

Ref<Engine::Transform> FarmApplication::GameCanvas() {
  HOTFIX(GameCanvas);
  if (!_gameCanvas) {
    const char* path =
        GetPlatform() == kDesktop ? "/UI/Canvas/Panel/GameCanvas" : "/UI/Canvas/GameCanvas";
    const Ref<Engine::SceneObject> canvas = Engine::SceneObject::Find(path);
    _gameCanvas = canvas ? canvas->GetTransform() : nullptr;
  }
  return _gameCanvas;
}

Ref<Engine::Camera> FarmApplication::GetUICamera() {
  HOTFIX(GetUICamera);
  if (!UICamera) {
    const Ref<Engine::SceneObject> found = Engine::SceneObject::Find("/UI/UICamera");
    UICamera = found ? found->GetComponent<Engine::Camera>() : nullptr;
  }
  return UICamera;
}

Ref<ModuleManager> FarmApplication::get_moduleManager() {
  HOTFIX(get_moduleManager);
  return ModuleManager::One();
}

bool FarmApplication::CheckNull(const Ref<Object>& var) {
  HOTFIX(CheckNull, var);
  return !var;
}

void FarmApplication::PrintNow(const std::string& str) {
  HOTFIX(PrintNow, str);
  // The three-letter year and the 12-hour clock are the pattern as the game's logs have it.
  Engine::Log::Info(str + " time now is:" + LocalNow().Format("yyyMMddhhmmssfff"));
}

void FarmApplication::PrintTime(const std::string& tag) {
  HOTFIX(PrintTime, tag);
  Engine::Log::Info("time:" + tag + "  " + LocalNow().Format("yyyy-MM-dd HH:mm:ss:fff:ffffff"));
}

std::string FarmApplication::Convert(int value, int toBase) {
  HOTFIX(Convert, value, toBase);
  if (toBase == 10) return std::to_string(value);
  int bits = 0;
  if (toBase == 2) bits = 1;
  if (toBase == 8) bits = 3;
  if (toBase == 16) bits = 4;
  if (bits == 0) throw ArgumentError("Invalid Base: " + std::to_string(toBase));
  // Negative values show their 32-bit two's complement.
  auto rest = static_cast<std::uint32_t>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789abcdef"[rest & ((1u << bits) - 1)]);
    rest >>= bits;
  } while (rest != 0);
  return digits;
}

void FarmApplication::PrintMemoryUsage(const std::string& prefix) {
  HOTFIX(PrintMemoryUsage, prefix);
}

void FarmApplication::LoadScene(const std::string& sceneName) {
  HOTFIX(LoadScene, sceneName);
  Engine::Scene::LoadScene(sceneName);
}

void FarmApplication::QuitGame() {
  HOTFIX(QuitGame);
  Engine::Loop::Quit();
}

void FarmApplication::OnFrame() {
  HOTFIX(OnFrame);
  UpdateFPS();
  StandAloneRefresh();
}

void FarmApplication::UpdateFPS() {
  HOTFIX(UpdateFPS);
  deltaTime += (Engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
  // Before the first frame with a measurable length the rate is reported as 0; frames too short
  // to measure give a rate that still fits in an int.
  _fps = deltaTime > 0 ? static_cast<int>(std::min(1.0f / deltaTime, 1.0e9f)) : 0;
}

void FarmApplication::StandAloneRefresh() { HOTFIX(StandAloneRefresh); }
