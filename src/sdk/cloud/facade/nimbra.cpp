#include "sdk/cloud/facade/nimbra.h"

#include <algorithm>

#include "base/error.h"
#include "base/native_library.h"
#include "engine/log.h"
#include "nimbra/nimbra_entries.h"
#include "sdk/cloud/bridge/log_manager.h"
#include "sdk/cloud/facade/nimbra_common.h"
#include "sdk/cloud/facade/zuvo.h"

namespace Nimbra {
namespace {

void OnLog(int32_t priority, const char* message) {
  try {
    if (const LogHandler handler = Nimbra::logEvent) {
      handler(static_cast<LogPriority>(priority), message ? message : "");
    }
  } catch (const std::exception& failure) {
    Engine::Log::Failure("Nimbra log", failure);
  }
}

}  // namespace

Ref<INimbra> INimbra::get_Instance() {
  static const Ref<INimbra> instance = New<Nimbra>();
  return instance;
}

Nimbra::Nimbra() { Zuvo::get_Instance()->Initialize(); }

void Nimbra::SetLogger(LogPriority pri, const LogHandler& callback) {
  switch (pri) {
    case LogPriority::Event:
      ADebug::Level = ADebug::LogPriority::Event;
      break;
    case LogPriority::Error:
      ADebug::Level = ADebug::LogPriority::Error;
      break;
    case LogPriority::None:
      ADebug::Level = ADebug::LogPriority::None;
      break;
    default:
      ADebug::Level = ADebug::LogPriority::Info;
      break;
  }
  logEvent = callback;
  NATIVE_CALL("nimbra", nimbra_setHelvarLogger)(static_cast<int32_t>(pri), &OnLog);
}

Ref<Result> Nimbra::Initialize(const Ref<InitializeInfo>& initInfo) {
  NimbraCommon::initInfo = initInfo;
  if (!initInfo) throw ArgumentError("HelvarInfo could not be null!!");
  std::optional<Bytes> bytes;
  if (!initInfo->Encode(bytes)) return New<Result>(ErrorCode::InnerError);
  const int32_t code =
      NATIVE_CALL("nimbra", nimbra_init)(bytes->data(), static_cast<int32_t>(bytes->size()));
  return New<Result>(static_cast<ErrorCode>(code));
}

bool Nimbra::SwitchPlugin(const std::string& name) {
  return NATIVE_CALL("nimbra", nimbra_switchplugin)(name.c_str());
}

void Nimbra::SetUserInfo(const Ref<UserInfo>& userInfo) {
  std::optional<Bytes> bytes;
  if (!userInfo || !userInfo->Encode(bytes)) return;
  NATIVE_CALL("nimbra", nimbra_setUserInfo)(bytes->data(), static_cast<int32_t>(bytes->size()));
}

std::string Nimbra::GetInstanceId() {
  std::fill(mBuf.begin(), mBuf.end(), 0);
  if (!NATIVE_CALL("nimbra", nimbra_getInstanceId)(mBuf.data(),
                                                   static_cast<int32_t>(mBuf.size()))) {
    return "";
  }
  std::string text(mBuf.begin(), mBuf.end());
  text.erase(text.find_last_not_of('\0') + 1);
  return text;
}

bool AndroidResourceType::Valied(const std::string& typeName) {
  return typeName == "id" || typeName == "layout" || typeName == "drawable" || typeName == "menu" ||
         typeName == "string" || typeName == "style";
}

std::int32_t AndroidResourceTools::GetResourceID(const std::string& resName,
                                                 const std::string& typeName) {
  if (!AndroidResourceType::Valied(typeName)) return 0;
  return NATIVE_CALL("nimbra", nimbra_utils_get_res_id)(resName.c_str(), typeName.c_str());
}

Ref<XkdPlugin> XkdPlugin::get_Instance() {
  static const Ref<XkdPlugin> instance = New<XkdPlugin>();
  return instance;
}

void* XkdPlugin::GetConnectorFactory() {
  return NATIVE_CALL("nimbra", xkd_connector_get_factory_instance)();
}

}  // namespace Nimbra
