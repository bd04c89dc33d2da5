#pragma once

#include "sdk/account/unified/i_notice_service.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified notice service over the account SDK's notice module; notices arrive on the main
/// thread. One instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkNoticeService : public INoticeService {
 public:
  static Ref<PelkNoticeService> get_Instance();

  OnResultHandler<ZyqNoticeRet> NoticeResultEvents;

  void add_NoticeResultEvents(const OnResult<ZyqNoticeRet>& handler) override {
    NoticeResultEvents.Add(handler);
  }
  void remove_NoticeResultEvents(const OnResult<ZyqNoticeRet>& handler) override {
    NoticeResultEvents.Remove(handler);
  }

  Text LoadNoticeData(const Text& noticeGroup, const Text& language, const Text& region,
                      const Text& partition, const Text& extraJson) override;

 private:
  /// Subscribes the handlers to the account SDK's events.
  PelkNoticeService();
};

}  // namespace Zyq::Pelk
