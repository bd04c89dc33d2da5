#pragma once

#include "sdk/account/unified/pelk_account_service.h"
#include "sdk/account/unified/pelk_crash_service.h"
#include "sdk/account/unified/pelk_extend_service.h"
#include "sdk/account/unified/pelk_friend_service.h"
#include "sdk/account/unified/pelk_notice_service.h"
#include "sdk/account/unified/pelk_push_service.h"
#include "sdk/account/unified/pelk_report_service.h"
#include "sdk/account/unified/pelk_tools_service.h"
#include "sdk/account/unified/pelk_web_view_service.h"

/// The unified account layer's one implementation over the account SDK: starts its logger,
/// dispatcher and crash reporting once, and hands out the nine services. Main thread.
namespace Zyq {

class SDKService : public Object {
 public:
  static Ref<SDKService> get_Instance();

  /// Once per process, by the layer's own flag: the account SDK's own start does the same steps
  /// under its flag.
  void Init();
  bool IsDebug();
  void SetDebug(bool isdebug);
  Ref<Pelk::PelkAccountService> GetAccountService();
  Ref<Pelk::PelkFriendService> GetFriendService();
  Ref<Pelk::PelkExtendService> GetExtendService();
  Ref<Pelk::PelkCrashService> GetCrashService();
  Ref<Pelk::PelkNoticeService> GetNoticeService();
  Ref<Pelk::PelkPushService> GetPushService();
  Ref<Pelk::PelkReportService> GetReportService();
  Ref<Pelk::PelkToolsService> GetToolsService();
  Ref<Pelk::PelkWebViewService> GetWebViewService();
  void UnInstall();
  void UpdateSDK();
  void SetDefaultUserStorage(const Text& dir);
  void SetDefaultSharedStorage(const Text& dir);

  inline static bool initialized = false;
};

}  // namespace Zyq
