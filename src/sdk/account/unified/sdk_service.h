#pragma once

#include "sdk/account/unified/i_sdk_service.h"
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

class SDKService : public ISDKService {
 public:
  static Ref<SDKService> get_Instance();

  /// By the layer's own flag: the account SDK's own start does the same steps under its flag.
  void Init() override;
  bool IsDebug() override;
  void SetDebug(bool isdebug) override;
  Ref<IAccountService> GetAccountService() override;
  Ref<IFriendService> GetFriendService() override;
  Ref<IExtendService> GetExtendService() override;
  Ref<ICrashService> GetCrashService() override;
  Ref<INoticeService> GetNoticeService() override;
  Ref<IPushService> GetPushService() override;
  Ref<IReportService> GetReportService() override;
  Ref<IToolsService> GetToolsService() override;
  Ref<IWebViewService> GetWebViewService() override;
  void UnInstall() override;
  void UpdateSDK() override;
  void SetDefaultUserStorage(const Text& dir) override;
  void SetDefaultSharedStorage(const Text& dir) override;

  inline static bool initialized = false;
};

}  // namespace Zyq
