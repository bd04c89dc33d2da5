#pragma once

#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified notice service over the account SDK's notice module; notices arrive on the main
/// thread. One instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkNoticeService : public Object {
 public:
  static Ref<PelkNoticeService> get_Instance();

  OnResultHandler<ZyqNoticeRet> NoticeResultEvents;

  /// The region is a decimal number in a text; anything else fails before the module is called.
  Text LoadNoticeData(const Text& noticeGroup, const Text& language, const Text& region,
                      const Text& partition, const Text& extraJson);
};

}  // namespace Zyq::Pelk
