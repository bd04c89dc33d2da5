#include "sdk/account/unified/pelk_extend_service.h"

#include "sdk/account/pelk_services.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq::Pelk {

Ref<PelkExtendService> PelkExtendService::get_Instance() {
  static const Ref<PelkExtendService> instance = [] {
    const Ref<PelkExtendService> self = New<PelkExtendService>();
    Sdk::PelkExtend::ExtendRetEvent.Add([self](Ref<Sdk::PelkExtendRet> ret) {
      Forward<ZyqExtendResult>(ret, "OnZyqExtendRet json= ", self->ExtendRetEvents,
                               "No callback for ZyqExtendRetEvent !");
    });
    return self;
  }();
  return instance;
}

std::string PelkExtendService::Invoke(const Text& channel, const Text& extendMethodName,
                                      const Text& paramsJson) {
  return Sdk::PelkExtend::Invoke(channel, extendMethodName, paramsJson);
}

}  // namespace Zyq::Pelk
