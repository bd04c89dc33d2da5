#include "sdk/account/unified/pelk_extend_service.h"

#include "sdk/account/pelk_services.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq::Pelk {

PelkExtendService::PelkExtendService() {
  // The handlers keep the service: it lives as long as the process.
  const Ref<PelkExtendService> self = RefTo(this);
  Sdk::PelkExtend::ExtendRetEvent.Add([self](Ref<Sdk::PelkExtendRet> ret) {
    Forward<ZyqExtendResult>(ret, "OnZyqExtendRet json= ", self->ExtendRetEvents,
                             "No callback for ZyqExtendRetEvent !");
  });
}

Ref<PelkExtendService> PelkExtendService::get_Instance() {
  static const Ref<PelkExtendService> instance(new PelkExtendService());
  return instance;
}

std::string PelkExtendService::Invoke(const Text& channel, const Text& extendMethodName,
                                      const Text& paramsJson) {
  return Sdk::PelkExtend::Invoke(channel, extendMethodName, paramsJson);
}

}  // namespace Zyq::Pelk
