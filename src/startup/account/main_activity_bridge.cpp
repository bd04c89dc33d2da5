/*
 * Registers a handler under KavoFarmPelkManager's class name, so that a "GetModel" call over the
 * bridge runs the native function and returns its text as JSON, ignoring the arguments.
 */
#include "startup/account/main_activity_bridge.h"

#include "MainActivity/main_activity_entries.h"
#include "base/json.h"
#include "base/native_library.h"
#include "engine/device/android_bridge.h"
#include "startup/account/kavo_farm_pelk_manager.h"

void MainActivityBridge::Register() {
  Engine::AndroidBridge::RegisterMethod(
      KavoFarmPelkManager::MainActivityClass, "GetModel", [](const Json&) {
        return Json(
            NativeLibraries::TakeText(NATIVE_CALL("MainActivity", MainActivity_GetModel)()));
      });
}
