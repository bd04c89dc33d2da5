#include "sdk/account/unified/union_adapter_api.h"

namespace Zyq {

namespace {

SDKService& Service() {
  if (!UnionAdapterAPI::SdkService) {
    throw InvalidOperationError("UnionAdapterAPI.Init must come first");
  }
  return *UnionAdapterAPI::SdkService;
}

}  // namespace

void UnionAdapterAPI::Init() {
  SdkService = SDKService::get_Instance();
  SdkService->Init();
}

bool UnionAdapterAPI::IsDebug() { return SDKService::get_Instance()->IsDebug(); }

void UnionAdapterAPI::SetDebug(bool isdebug) { SDKService::get_Instance()->SetDebug(isdebug); }

Ref<Pelk::PelkAccountService> UnionAdapterAPI::GetAccountService() {
  return Service().GetAccountService();
}

Ref<Pelk::PelkFriendService> UnionAdapterAPI::GetFriendService() {
  return Service().GetFriendService();
}

Ref<Pelk::PelkExtendService> UnionAdapterAPI::GetExtendService() {
  return Service().GetExtendService();
}

Ref<Pelk::PelkCrashService> UnionAdapterAPI::GetCrashService() {
  return Service().GetCrashService();
}

Ref<Pelk::PelkNoticeService> UnionAdapterAPI::GetNoticeService() {
  return Service().GetNoticeService();
}

Ref<Pelk::PelkPushService> UnionAdapterAPI::GetPushService() { return Service().GetPushService(); }

Ref<Pelk::PelkReportService> UnionAdapterAPI::GetReportService() {
  return Service().GetReportService();
}

Ref<Pelk::PelkToolsService> UnionAdapterAPI::GetToolsService() {
  return Service().GetToolsService();
}

Ref<Pelk::PelkWebViewService> UnionAdapterAPI::GetWebViewService() {
  return Service().GetWebViewService();
}

void UnionAdapterAPI::UnInstall() { Service().UnInstall(); }

void UnionAdapterAPI::UpdateSDK() { Service().UpdateSDK(); }

void UnionAdapterAPI::SetDefaultUserStorage(const Text& dir) {
  Service().SetDefaultUserStorage(dir);
}

void UnionAdapterAPI::SetDefaultSharedStorage(const Text& dir) {
  Service().SetDefaultSharedStorage(dir);
}

}  // namespace Zyq
