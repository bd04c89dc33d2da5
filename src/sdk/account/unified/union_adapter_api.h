#pragma once

#include "sdk/account/unified/sdk_service.h"

/// The entry of the unified account layer for scripts. `Init` sets up the service; every other
/// operation but the debug flag goes through it, and calling one before `Init` is an error to the
/// caller that reaches nothing below. Main thread.
namespace Zyq {

class UnionAdapterAPI {
 public:
  /// Absent until `Init`.
  inline static Ref<ISDKService> SdkService;

  static void Init();
  static bool IsDebug();
  static void SetDebug(bool isdebug);
  static Ref<IAccountService> GetAccountService();
  static Ref<IFriendService> GetFriendService();
  static Ref<IExtendService> GetExtendService();
  static Ref<ICrashService> GetCrashService();
  static Ref<INoticeService> GetNoticeService();
  static Ref<IPushService> GetPushService();
  static Ref<IReportService> GetReportService();
  static Ref<IToolsService> GetToolsService();
  static Ref<IWebViewService> GetWebViewService();
  static void UnInstall();
  static void UpdateSDK();
  static void SetDefaultUserStorage(const Text& dir);
  static void SetDefaultSharedStorage(const Text& dir);
};

}  // namespace Zyq
