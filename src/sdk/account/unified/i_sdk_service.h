#pragma once

#include "reflect/object.h"
#include "sdk/account/unified/i_account_service.h"
#include "sdk/account/unified/i_crash_service.h"
#include "sdk/account/unified/i_extend_service.h"
#include "sdk/account/unified/i_friend_service.h"
#include "sdk/account/unified/i_notice_service.h"
#include "sdk/account/unified/i_push_service.h"
#include "sdk/account/unified/i_report_service.h"
#include "sdk/account/unified/i_tools_service.h"
#include "sdk/account/unified/i_web_view_service.h"

/// The unified account layer as a whole: its start, the debug flag and the nine services. The
/// services live for the whole process; asking twice gives the same object.
namespace Zyq {

class ISDKService : public Object {
 public:
  /// Starts the layer once; later calls change nothing.
  virtual void Init() = 0;
  virtual bool IsDebug() = 0;
  virtual void SetDebug(bool isdebug) = 0;
  virtual Ref<IAccountService> GetAccountService() = 0;
  virtual Ref<IFriendService> GetFriendService() = 0;
  virtual Ref<IExtendService> GetExtendService() = 0;
  virtual Ref<ICrashService> GetCrashService() = 0;
  virtual Ref<INoticeService> GetNoticeService() = 0;
  virtual Ref<IPushService> GetPushService() = 0;
  virtual Ref<IReportService> GetReportService() = 0;
  virtual Ref<IToolsService> GetToolsService() = 0;
  virtual Ref<IWebViewService> GetWebViewService() = 0;
  virtual void UnInstall() = 0;
  virtual void UpdateSDK() = 0;
  virtual void SetDefaultUserStorage(const Text& dir) = 0;
  virtual void SetDefaultSharedStorage(const Text& dir) = 0;
};

}  // namespace Zyq
