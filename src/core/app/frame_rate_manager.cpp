/*
 * Turns the stored frame-rate type into frames per second and sets it as the engine's target.
 * Starting up and changing the choice both end in GetCurrentFrameRate, which reads the store, so
 * the stored type is the one source of the rate.
 */
#include "core/app/frame_rate_manager.h"

#include <string>

#include "base/strings.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/services/farm_debugger.h"
#include "engine/device/device.h"
#include "engine/screen.h"

namespace {

constexpr const char* kFrameRateTypeKey = "currentFrameRateType";

}  // namespace

void FrameRateManager::SetFrameRate() {
  HOTFIX(SetFrameRate);
  FarmDebugger::Log("FrameRateManager SetFrameRate refreshRate " +
                    std::to_string(Engine::Screen::RefreshRate()));
  // With vertical sync on, frames would wait for the screen and not follow the target set next.
  Engine::Device::SetVSyncCount(0);
  Engine::Screen::SetTargetFrameRate(GetCurrentFrameRate());
}

int FrameRateManager::GetCurrentFrameRate() {
  HOTFIX(GetCurrentFrameRate);
  const int type = GetCurrentFrameRateType();
  // A type other than 1 or 3 counts as 60, so an unknown number still gives a usable rate.
  return type == 1 ? 30 : type == 3 ? 120 : 60;
}

int FrameRateManager::GetCurrentFrameRateType() {
  HOTFIX(GetCurrentFrameRateType);
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  const std::string stored = store->GetAppData(kFrameRateTypeKey);
  // On first use the default is written back, so later reads find a number to parse.
  if (stored.empty()) {
    store->SetAppData(kFrameRateTypeKey, "2");
    return 2;
  }
  return Strings::Parse<int>(stored);
}

void FrameRateManager::SetCurrentFrameRateType(int frameRateType) {
  HOTFIX(SetCurrentFrameRateType, frameRateType);
  // Stored first, because the next line reads the type back.
  PersistentAssetsManager::One()->SetAppData(kFrameRateTypeKey, std::to_string(frameRateType));
  Engine::Screen::SetTargetFrameRate(GetCurrentFrameRate());
}

int FrameRateManager::GetFrameRateListLen() {
  HOTFIX(GetFrameRateListLen);
  const int rate = Engine::Screen::RefreshRate();
  if (rate == 60) return 2;
  if (rate >= 120) return 3;
  return 1;  // 30, and every rate between, such as 90
}
