/*
 * Passes each script call on to the service that Init stores in SdkService. Service() is the gate:
 * it throws while nothing is stored, so an early call fails before it reaches a service. The two
 * debug functions take the instance directly, so the flag can be set before Init reads it for the
 * log level.
 */
#include "sdk/account/unified/union_adapter_api.h"

namespace Zyq {

namespace {

ISDKService& Service() {
  if (!UnionAdapterAPI::SdkService) {
    throw InvalidOperationError("UnionAdapterAPI.Init must come first");
  }
  return *UnionAdapterAPI::SdkService;
}

}  // namespace

void UnionAdapterAPI::Init() {
  // Stored before its own Init runs, so if that throws, the other operations already pass the
  // gate. A second call stores the same instance, whose Init then returns at once.
  SdkService = SDKService::get_Instance();
  SdkService->Init();
}

bool UnionAdapterAPI::IsDebug() { return SDKService::get_Instance()->IsDebug(); }

void UnionAdapterAPI::SetDebug(bool isdebug) { SDKService::get_Instance()->SetDebug(isdebug); }

Ref<IAccountService> UnionAdapterAPI::GetAccountService() { return Service().GetAccountService(); }

Ref<IFriendService> UnionAdapterAPI::GetFriendService() { return Service().GetFriendService(); }

Ref<IExtendService> UnionAdapterAPI::GetExtendService() { return Service().GetExtendService(); }

Ref<ICrashService> UnionAdapterAPI::GetCrashService() { return Service().GetCrashService(); }

Ref<INoticeService> UnionAdapterAPI::GetNoticeService() { return Service().GetNoticeService(); }

Ref<IPushService> UnionAdapterAPI::GetPushService() { return Service().GetPushService(); }

Ref<IReportService> UnionAdapterAPI::GetReportService() { return Service().GetReportService(); }

Ref<IToolsService> UnionAdapterAPI::GetToolsService() { return Service().GetToolsService(); }

Ref<IWebViewService> UnionAdapterAPI::GetWebViewService() { return Service().GetWebViewService(); }

void UnionAdapterAPI::UnInstall() { Service().UnInstall(); }

void UnionAdapterAPI::UpdateSDK() { Service().UpdateSDK(); }

void UnionAdapterAPI::SetDefaultUserStorage(const Text& dir) {
  Service().SetDefaultUserStorage(dir);
}

void UnionAdapterAPI::SetDefaultSharedStorage(const Text& dir) {
  Service().SetDefaultSharedStorage(dir);
}

}  // namespace Zyq
