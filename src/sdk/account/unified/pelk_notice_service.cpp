#include "sdk/account/unified/pelk_notice_service.h"

#include "sdk/account/pelk_social.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq::Pelk {

PelkNoticeService::PelkNoticeService() {
  // The handlers keep the service: it lives as long as the process.
  const Ref<PelkNoticeService> self = RefTo(this);
  Sdk::PelkNotice::NoticeRetEvent.Add([self](Ref<Sdk::PelkNoticeRet> ret) {
    Forward<ZyqNoticeRet>(ret, "OnZyqNoticeRet  json= ", self->NoticeResultEvents,
                          "No callback for ZyqNoticeRetEvent !");
  });
}

Ref<PelkNoticeService> PelkNoticeService::get_Instance() {
  static const Ref<PelkNoticeService> instance(new PelkNoticeService());
  return instance;
}

Text PelkNoticeService::LoadNoticeData(const Text& noticeGroup, const Text& language,
                                       const Text& region, const Text& partition,
                                       const Text& extraJson) {
  return Sdk::PelkNotice::LoadNoticeData(noticeGroup, language, Number(region, "region"), partition,
                                         extraJson);
}

}  // namespace Zyq::Pelk
