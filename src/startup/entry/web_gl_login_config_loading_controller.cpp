/*
 * Downloads a JSON index and then the files it lists, passing each file's bytes to a reader chosen
 * by name. StartLoading resets the counts and requests the index; OnIndexLoaded checks it and
 * starts the file requests, whose replies arrive in OnConfigLoaded. Both reply methods raise the
 * shared progress count, and the last file's reply runs the end callback. Failures go through
 * Failed, whose flag blocks that callback until StartLoading is called again. BindCallback must
 * come before the last reply, or the step ends without telling its owner.
 */
#include "startup/entry/web_gl_login_config_loading_controller.h"

#include <chrono>
#include <cmath>

#include "base/deployment.h"
#include "core/facade/farm_application.h"
#include "core/net/http_driver.h"
#include "core/services/farm_debugger.h"
#include "game/config/addon_m.h"
#include "game/config/assets_url_config.h"
#include "game/config/bundle_list_configs.h"
#include "game/config/cooperative_info_config.h"
#include "game/config/crop_url_config.h"
#include "game/config/data_zh_m_xml_config.h"
#include "game/config/motra_common_config.h"
#include "game/config/other_config.h"
#include "startup/entry/web_gl_login_loading_controller.h"

namespace {

const Deployment::Setting<std::string> kImageHost("hosts.image");

constexpr int kTimeOut = 10;
// The index must list at least this many entries, and entries after the tenth are not requested.
constexpr size_t kConfigCount = 10;
constexpr const char* kFailed = "配置文件下载失败！";

// Looked up on each use; the callers skip their display update when no start screen is registered.
Ref<WebGLLoginLoadingController> Screen() {
  return FarmApplication::One()->get_moduleManager()->getModule<WebGLLoginLoadingController>();
}

// Which reader takes a file; a name outside the table is counted and read by none.
void Read(const std::string& configName, const Bytes& bytes) {
  if (configName == "addon_m") {
    Addon_M::One()->Initialize(bytes);
  } else if (configName == "data_zh_CN_m") {
    DataZhMXmlConfig::One()->Initialize(bytes);
  } else if (configName == "others") {
    OtherConfig::One()->Initialize(bytes);
  } else if (configName == "MotraCommonConfig") {
    MotraCommonConfig::One()->Initialize(bytes);
  } else if (configName == "CropUrlConfig") {
    CropUrlConfig::One()->Initialize(bytes);
  } else if (configName == "cooperativeInfo") {
    CooperativeInfoConfig::One()->Initialize(bytes);
  } else if (configName == "AssetsUrlConfig") {
    AssetsUrlConfig::One()->Initialize(bytes);
  } else if (configName == "AssetBundlesConfig") {
    AssetBundlesConfig::One()->Initialize(bytes);
  } else if (configName == "AssetBundlesOtherConfig") {
    AssetBundlesOtherConfig::One()->Initialize(bytes);
  } else if (configName == "HeroAssetsConfig") {
    HeroAssetsConfig::One()->Initialize(bytes);
  }
}

// Turns a missing or non-text value into a FormatError, which OnIndexLoaded reports as an unusable
// index.
std::string Text(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end() || !found->is_string()) {
    throw FormatError(std::string("an entry has no text \"") + key + "\"");
  }
  return found->get<std::string>();
}

}  // namespace

void WebGLLoginConfigLoadingController::StartLoading() {
  failed_ = false;
  ShowMessage("加载配置...");
  currentProgress = 0;
  // The extra count is the index itself: 1 + 10 files = 11.
  allProgress = static_cast<int>(kConfigCount) + 1;
  ChangeProgress();
  RequireConfigFunc();
}

void WebGLLoginConfigLoadingController::BindCallback(const Action& callBack) {
  _callBack = callBack;
}

void WebGLLoginConfigLoadingController::ShowMessage(const std::string& msg) {
  if (const Ref<WebGLLoginLoadingController> screen = Screen()) screen->ShowMessage(msg);
}

void WebGLLoginConfigLoadingController::ChangeProgress() {
  if (const Ref<WebGLLoginLoadingController> screen = Screen()) {
    screen->ChangeProgress(currentProgress, allProgress);
  }
}

void WebGLLoginConfigLoadingController::RequireConfigFunc() {
  const Ref<FarmApplication> app = FarmApplication::One();
  // The folder follows the build: Release outside debug, Test2 when both debug checks hold,
  // otherwise Test.
  const char* kind = !app->CheckDebugApp() ? "Release" : app->CheckDebugApp2() ? "Test2" : "Test";
  const char* folder = app->GetPlatform() == 0 ? "WebGL" : "StandaloneWindows";
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // Whole seconds since the epoch go into the query, so requests made in different seconds have
  // different URLs and a cache keyed by URL does not answer with an older index.
  const auto ts = std::llround(std::chrono::duration<double>(now).count());
  const std::string url = *kImageHost + "/brightacre/motra/Assets/Config/" + folder + "/" + kind +
                          "/MotraAssetUrlCfg.json?ts=" + std::to_string(ts);
  const Ref<WebGLLoginConfigLoadingController> self = RefTo(this);
  HttpDriver::One()->AssetConfigLoad(
      Json(), url, HttpDriver::TaggedTextResponse([self](const Json&, const std::string& text) {
        if (self) self->OnIndexLoaded(text);
      }),
      [self] {
        if (self) self->Failed("the configuration index did not download");
      },
      kTimeOut);
}

void WebGLLoginConfigLoadingController::OnIndexLoaded(const std::string& text) {
  // Counted on arrival, before parsing, so the bar stands at 1 of 11 even when the index then
  // proves unusable.
  currentProgress += 1;
  ChangeProgress();
  std::string root;
  Json configs;
  try {
    const Json index = ParseJson(text);
    if (!index.is_object()) throw FormatError("it is no object");
    root = Text(index, "RootUrl");
    configs = index.value("Configs", Json());
    if (!configs.is_array() || configs.size() < kConfigCount) {
      throw FormatError("it lists fewer than ten configuration files");
    }
    // All ten entries are checked before the first request goes out, so a bad tenth entry stops
    // the step with no file downloaded. The loop below reads ConfigHashName without checking it
    // again and relies on this.
    for (size_t i = 0; i < kConfigCount; ++i) {
      Text(configs[i], "ConfigName");
      Text(configs[i], "ConfigHashName");
    }
  } catch (const FormatError& failure) {
    Failed(std::string("the configuration index is unusable: ") + failure.what());
    return;
  }
  const Ref<WebGLLoginConfigLoadingController> self = RefTo(this);
  for (size_t i = 0; i < kConfigCount; ++i) {
    // Each request keeps its own copy of the entry, because the replies come after this loop and
    // the local index are gone.
    const Json entry = configs[i];
    HttpDriver::One()->AssetConfigLoad(
        entry, root + entry["ConfigHashName"].get<std::string>(),
        HttpDriver::TaggedBytesResponse([self](const Json& configData, const Bytes& bytes) {
          if (self) self->OnConfigLoaded(configData, bytes);
        }),
        [self, entry] {
          if (self) self->Failed(entry["ConfigHashName"].get<std::string>() + " did not download");
        },
        kTimeOut);
  }
}

void WebGLLoginConfigLoadingController::OnConfigLoaded(const Json& configData, const Bytes& bytes) {
  // Replies can come in any order, so the count says how many files have arrived, not which ones.
  currentProgress += 1;
  ChangeProgress();
  const std::string name = configData.value("ConfigName", "");
  try {
    Read(name, bytes);
  } catch (const std::exception& failure) {
    Failed(name + " was refused by its reader: " + failure.what());
    return;
  }
  // The count alone is not enough. If one reader refuses its file, all eleven counts can still be
  // reached, and only failed_ holds the callback back; if a download fails, its count is missing
  // and the total stops at 10. The check comes after Read, so the file that completes the count
  // has been read before the callback runs.
  if (currentProgress >= allProgress && !failed_ && _callBack) _callBack();
}

void WebGLLoginConfigLoadingController::EndCallBack() {
  if (_callBack) _callBack();
}

void WebGLLoginConfigLoadingController::Failed(const std::string& why) {
  FarmDebugger::LogError(why);
  // Later files still count, but the step can no longer complete.
  failed_ = true;
  ShowMessage(kFailed);
}
