#pragma once

#include "reflect/object.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The channel-neutral notice service.
namespace Zyq {

class INoticeService : public Object {
 public:
  virtual void add_NoticeResultEvents(const OnResult<ZyqNoticeRet>& handler) = 0;
  virtual void remove_NoticeResultEvents(const OnResult<ZyqNoticeRet>& handler) = 0;

  /// The region is a decimal number in a text; anything else fails before the module is called.
  virtual Text LoadNoticeData(const Text& noticeGroup, const Text& language, const Text& region,
                              const Text& partition, const Text& extraJson) = 0;
};

}  // namespace Zyq
