/*
 * Starts the account SDK, reaches the sibling managers through their singletons, and passes the
 * player's consent on to the account and reporting SDKs. `Init` belongs to the start;
 * `SetCouldCollectSensitiveInfo` is a separate step, and on Android it also reads the phone's
 * model.
 */
#include "startup/account/kavo_farm_pelk_manager.h"

#include "base/json.h"
#include "core/facade/farm_application.h"
#include "core/services/farm_debugger.h"
#include "engine/device/android_bridge.h"
#include "sdk/account/pelk.h"
#include "sdk/account/pelk_services.h"
#include "sdk/report/i_quantora.h"
#include "startup/account/kavo_farm_pelk_login_manager.h"
#include "startup/account/kavo_farm_pelk_share_manager.h"
#include "startup/account/kavo_farm_pelk_vorel_manager.h"
#include "startup/account/kavo_farm_pelk_web_view_manager.h"

namespace {

constexpr int kAndroid = 14;

}  // namespace

void KavoFarmPelkManager::Init() {
  HOTFIX(Init);
  // Set ahead of `Init`, so that the flag already has its value while the SDK starts.
  Nimbra::Pelk::Pelk::isDebug = FarmApplication::One()->CheckDebugApp();
  Nimbra::Pelk::Pelk::Init();
  VorelManager()->Init();
}

Ref<KavoFarmPelkVorelManager> KavoFarmPelkManager::VorelManager() {
  HOTFIX(VorelManager);
  return KavoFarmPelkVorelManager::One();
}

Ref<KavoFarmPelkLoginManager> KavoFarmPelkManager::LoginManager() {
  HOTFIX(LoginManager);
  return KavoFarmPelkLoginManager::One();
}

Ref<KavoFarmPelkShareManager> KavoFarmPelkManager::ShareManager() {
  HOTFIX(ShareManager);
  return KavoFarmPelkShareManager::One();
}

Ref<KavoFarmPelkWebViewManager> KavoFarmPelkManager::WebViewManager() {
  HOTFIX(WebViewManager);
  return KavoFarmPelkWebViewManager::One();
}

std::string KavoFarmPelkManager::GetDeviceModel() {
  HOTFIX(GetDeviceModel);
  std::string model;
  try {
    // A failed call can show as `Ok` being false or as an exception; both are logged and leave
    // `model` empty. A successful answer that is not a string also leaves it empty, without a
    // warning.
    const Ref<Engine::AndroidCallResult> result =
        Engine::AndroidBridge::CallStatic(MainActivityClass, "GetModel", Json::array());
    if (result->Ok && result->Value.is_string()) {
      model = result->Value.get<std::string>();
    } else if (!result->Ok) {
      FarmDebugger::LogWarning("GetModel: " + result->Error);
    }
  } catch (const std::exception& failure) {
    // Stopping the exception here lets `SetCouldCollectSensitiveInfo` go on to its last step when
    // the model cannot be read.
    FarmDebugger::LogWarning(std::string("GetModel: ") + failure.what());
  }
  FarmDebugger::Log("deviceModel " + model);
  return model;
}

void KavoFarmPelkManager::SetCouldCollectSensitiveInfo() {
  HOTFIX(SetCouldCollectSensitiveInfo);
  Nimbra::Pelk::PelkSensitive::SetCouldCollectSensitiveInfo(true);
  if (FarmApplication::One()->GetPlatform() == kAndroid) {
    // Sent even when the model is unknown, then as {"Model":""}.
    Nimbra::Pelk::PelkSensitive::SetSensitiveInfo(WriteJson(Json{{"Model", GetDeviceModel()}}));
  }
  Rqm::IQuantora::Instance->EnableDeviceInfo(true);
}
