/*
 * Reads a fixed table of local files in one synchronous loop, each through its own reader.
 * StartLoading resets the counts and runs the loop; ChangeProgress moves the bar and, at the full
 * count, also ends the step by way of an unload and the bound callback. Since all of this can
 * happen inside StartLoading, BindCallback has to be called first. A failing file leaves the loop
 * and offers a retry, which runs the repair step and then StartLoading again.
 */
#include "startup/login/login_config_loading_controller.h"

#include <array>
#include <functional>

#include "core/assets/dispose_tool.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/services/farm_debugger.h"
#include "core/services/module_manager.h"
#include "game/config/addon_m.h"
#include "game/config/assets_url_config.h"
#include "game/config/cooperative_info_config.h"
#include "game/config/crop_url_config.h"
#include "game/config/data_zh_m_xml_config.h"
#include "game/config/motra_common_config.h"
#include "game/config/other_config.h"
#include "startup/login/login_loading_controller.h"
#include "startup/login/login_update_steps.h"

namespace {

struct ConfigFile {
  const char* name;
  void (*read)(const Bytes& bytes);
};

// In the order the readers depend on each other.
const std::array<ConfigFile, 7> kFiles{{
    {"addon_m.xml", [](const Bytes& b) { Addon_M::One()->Initialize(b); }},
    {"data_zh_CN_m.xml", [](const Bytes& b) { DataZhMXmlConfig::One()->Initialize(b); }},
    {"others.xml", [](const Bytes& b) { OtherConfig::One()->Initialize(b); }},
    {"MotraCommonConfig.json", [](const Bytes& b) { MotraCommonConfig::One()->Initialize(b); }},
    {"CropUrlConfig.json", [](const Bytes& b) { CropUrlConfig::One()->Initialize(b); }},
    {"cooperativeInfo.xml", [](const Bytes& b) { CooperativeInfoConfig::One()->Initialize(b); }},
    {"AssetsUrlConfig.json", [](const Bytes& b) { AssetsUrlConfig::One()->Initialize(b); }},
}};

Ref<LoginLoadingController> Screen() {
  return ModuleManager::One()->getModule<LoginLoadingController>();
}

}  // namespace

void LoginConfigLoadingController::StartLoading() {
  HOTFIX(StartLoading);
  ShowMessage("加载配置...");
  InitAllProgress();
}

void LoginConfigLoadingController::BindCallback(const Action& callBack) {
  HOTFIX(BindCallback, callBack);
  _callBack = callBack;
}

void LoginConfigLoadingController::InitAllProgress() {
  HOTFIX(InitAllProgress);
  // Must equal the number of entries in kFiles. With eight files and a total of 7, the end would
  // be reached at the seventh file, before the eighth is read, and again after it.
  allProgress = 7;
  currentProgress = 0;
  // Shows the empty bar; at 0 of 7 the call returns before its ending part.
  ChangeProgress();
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  for (const ConfigFile& file : kFiles) {
    try {
      file.read(store->ReadConfig(file.name));
    } catch (const std::exception& failure) {
      // The game cannot run on half its tables: the player repairs the resources and retries.
      FarmDebugger::LogError(std::string("配置文件加载失败 ") + file.name + ": " + failure.what());
      const Ref<LoginConfigLoadingController> self = RefTo(this);
      if (const Ref<LoginLoadingController> screen = Screen()) {
        screen->ShowErrorMessage("配置文件加载失败！", "重试", [self] {
          if (self) self->RepairAndReload();
        });
      }
      // Leaving the loop keeps the count below the total, so the end callback cannot run. If the
      // third file, others.xml, is refused, the bar stays at 2 of 7.
      return;
    }
    currentProgress += 1;
    ChangeProgress();
  }
}

void LoginConfigLoadingController::ChangeProgress() {
  HOTFIX(ChangeProgress);
  if (const Ref<LoginLoadingController> screen = Screen()) {
    screen->ChangeProgress(currentProgress, allProgress);
  }
  // Only the call after the seventh file gets past this line.
  if (currentProgress < allProgress) return;
  FarmDebugger::Log("配置文件加载完成！");
  if (_callBack) DisposeTool::One()->ResourcesUnLoadAndGC(_callBack, true);
}

void LoginConfigLoadingController::ShowMessage(const std::string& msg) {
  HOTFIX(ShowMessage, msg);
  if (const Ref<LoginLoadingController> screen = Screen()) screen->ShowMessage(msg);
}

void LoginConfigLoadingController::RepairAndReload() {
  HOTFIX(RepairAndReload);
  const Ref<LoginConfigLoadingController> self = RefTo(this);
  const Ref<LoginAssetsResumeLoadingController> repair = LoginAssetsResumeLoadingController::One();
  // Both the repair step and the manager are disposed before the files are read again. The new run
  // starts from 0, so the readers that had already succeeded are initialized once more.
  repair->BindCallback([self] {
    LoginAssetsResumeLoadingController::One()->Dispose();
    KavoFarmPorvinManager::One()->Dispose();
    if (self) self->StartLoading();
  });
  repair->StartLoading();
}
