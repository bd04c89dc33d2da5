#include "sdk/cloud/facade/nimbra_core.h"

#include "base/native_library.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "nimbracore/nimbracore_entries.h"
#include "reflect/hotfix.h"

namespace Nimbra {

Ref<NimbraCore> NimbraCore::get_Instance() {
  static const Ref<NimbraCore> instance = [] {
    // The core is released when the application quits, after the peers' object manager.
    Engine::Loop::Quitting.Add(Action([] { get_Instance()->OnApplicationQuit(); }));
    return New<NimbraCore>();
  }();
  return instance;
}

std::int32_t NimbraCore::Initialize() {
  return NATIVE_CALL("nimbracore", nimbracore_init)(nullptr, 0);
}

void NimbraCore::SetLogLevel(std::int32_t level) {
  NATIVE_CALL("nimbracore", nimbracore_setLogLevel)(level);
}

bool NimbraCore::SetRemoteConfigUrl(const std::string& url) {
  return NATIVE_CALL("nimbracore", nimbracore_configure_seturl)(url.c_str());
}

bool NimbraCore::ClearRemoteConfigCache() {
  return NATIVE_CALL("nimbracore", nimbracore_configure_clear)();
}

void NimbraCore::SetUserInfo(const std::string& channelid, const std::string& openid) {
  NATIVE_CALL("nimbracore", nimbracore_setUserInfo)(channelid.c_str(), openid.c_str());
}

void NimbraCore::OnApplicationQuit() {
  Engine::Log::Info("NimbraCore OnApplicationQuit");
  NATIVE_CALL("nimbracore", nimbracore_releaseInstance)();
}

}  // namespace Nimbra
