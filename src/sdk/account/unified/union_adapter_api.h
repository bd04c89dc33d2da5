#pragma once

#include "sdk/account/unified/sdk_service.h"

/// The entry of the unified account layer for scripts. `Init` sets up the service; every other
/// operation but the debug flag goes through it, and calling one before `Init` is an error to the
/// caller that reaches nothing below. Main thread.
namespace Zyq {

class UnionAdapterAPI {
 public:
  /// Absent until `Init`.
  inline static Ref<SDKService> SdkService;

  static void Init();
  static bool IsDebug();
  static void SetDebug(bool isdebug);
  static Ref<Pelk::PelkAccountService> GetAccountService();
  static Ref<Pelk::PelkFriendService> GetFriendService();
  static Ref<Pelk::PelkExtendService> GetExtendService();
  static Ref<Pelk::PelkCrashService> GetCrashService();
  static Ref<Pelk::PelkNoticeService> GetNoticeService();
  static Ref<Pelk::PelkPushService> GetPushService();
  static Ref<Pelk::PelkReportService> GetReportService();
  static Ref<Pelk::PelkToolsService> GetToolsService();
  static Ref<Pelk::PelkWebViewService> GetWebViewService();
  static void UnInstall();
  static void UpdateSDK();
  static void SetDefaultUserStorage(const Text& dir);
  static void SetDefaultSharedStorage(const Text& dir);
};

}  // namespace Zyq
