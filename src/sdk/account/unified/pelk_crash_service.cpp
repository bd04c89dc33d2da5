#include "sdk/account/unified/pelk_crash_service.h"

#include "sdk/account/pelk_crash.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq::Pelk {

using Sdk::PelkCrash;

PelkCrashService::PelkCrashService() {
  // The handlers keep the service: it lives as long as the process.
  const Ref<PelkCrashService> self = RefTo(this);
  PelkCrash::CrashBaseRetEvent.Add([self](Ref<Sdk::PelkBaseRet> ret) {
    return Forward<ZyqBaseResult>(ret,
                                  "OnZyqCrashCallbackMessage  json= ", self->CrashBaseRetEvents,
                                  "No callback for OnZyqCrashCallbackMessage !");
  });
  PelkCrash::CrashBaseRetEvent.Add([self](Ref<Sdk::PelkBaseRet> ret) {
    return Forward<ZyqBaseResult>(ret, "OnZyqCrashCallbackData  json= ", self->CrashBaseRetEvents,
                                  "No callback for OnZyqCrashCallbackData !");
  });
}

Ref<PelkCrashService> PelkCrashService::get_Instance() {
  static const Ref<PelkCrashService> instance(new PelkCrashService());
  return instance;
}

void PelkCrashService::LogInfo(int32_t level, const Text& tag, const Text& log) {
  PelkCrash::LogInfo(static_cast<int32_t>(DataConverter::getLevel(level)), tag, log);
}

void PelkCrashService::SetUserValue(const Text& k, const Text& v) { PelkCrash::SetUserValue(k, v); }

void PelkCrashService::SetUserId(const Text& userId) { PelkCrash::SetUserId(userId); }

void PelkCrashService::SetCrashCallback() { PelkCrash::SetCrashCallback(); }

void PelkCrashService::InitCrash() { PelkCrash::InitCrash(); }

void PelkCrashService::SetAutoReportLogLevel(int32_t level) {
  PelkCrash::SetAutoReportLogLevel(level);
}

void PelkCrashService::ReportException(int32_t type, const Text& exceptionName,
                                       const Text& exceptionMsg, const Text& exceptionStack,
                                       const std::map<std::string, std::string>& extInfo) {
  PelkCrash::ReportException(type, exceptionName, exceptionMsg, exceptionStack, extInfo);
}

void PelkCrashService::CloseCrashReport() { PelkCrash::CloseCrashReport(); }

}  // namespace Zyq::Pelk
