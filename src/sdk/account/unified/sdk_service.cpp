/*
 * Hands out the nine services as process-wide instances and does the layer's one-time start. The
 * getters do not check that Init has run. The debug flag lives in the account SDK; Init reads it
 * once to choose the log level, so SetDebug has to come first to affect that choice.
 */
#include "sdk/account/unified/sdk_service.h"

#include "sdk/account/pelk.h"
#include "sdk/account/pelk_message_center.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq {

using Nimbra::Pelk::PelkLog;

Ref<SDKService> SDKService::get_Instance() {
  static const Ref<SDKService> instance = New<SDKService>();
  return instance;
}

void SDKService::Init() {
  // The flag is set before the steps run, so a step that throws is not tried again by a later
  // call.
  if (initialized) return;
  initialized = true;
  PelkLog::SetLevel(Nimbra::Pelk::Pelk::isDebug ? 1 : 3);
  Nimbra::Pelk::PelkMessageCenter::get_Instance()->Init();
  Pelk::PelkCrashService::get_Instance()->InitCrash();
  PelkLog::Log("Pelk initialed !");
}

bool SDKService::IsDebug() { return Nimbra::Pelk::Pelk::isDebug; }

void SDKService::SetDebug(bool isdebug) { Nimbra::Pelk::Pelk::isDebug = isdebug; }

Ref<IAccountService> SDKService::GetAccountService() {
  return Pelk::PelkAccountService::get_Instance();
}

Ref<IFriendService> SDKService::GetFriendService() {
  return Pelk::PelkFriendService::get_Instance();
}

Ref<IExtendService> SDKService::GetExtendService() {
  return Pelk::PelkExtendService::get_Instance();
}

Ref<ICrashService> SDKService::GetCrashService() { return Pelk::PelkCrashService::get_Instance(); }

Ref<INoticeService> SDKService::GetNoticeService() {
  return Pelk::PelkNoticeService::get_Instance();
}

Ref<IPushService> SDKService::GetPushService() { return Pelk::PelkPushService::get_Instance(); }

Ref<IReportService> SDKService::GetReportService() {
  return Pelk::PelkReportService::get_Instance();
}

Ref<IToolsService> SDKService::GetToolsService() { return Pelk::PelkToolsService::get_Instance(); }

Ref<IWebViewService> SDKService::GetWebViewService() {
  return Pelk::PelkWebViewService::get_Instance();
}

// Does nothing and leaves the initialized flag set, so an Init after it starts nothing again.
void SDKService::UnInstall() {}

void SDKService::UpdateSDK() { Pelk::WarnNotSupported(); }

// The directory is ignored; the caller learns of it only through the warning in the log.
void SDKService::SetDefaultUserStorage(const Text&) { Pelk::WarnNotSupported(); }

void SDKService::SetDefaultSharedStorage(const Text&) { Pelk::WarnNotSupported(); }

}  // namespace Zyq
