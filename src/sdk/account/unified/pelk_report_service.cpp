#include "sdk/account/unified/pelk_report_service.h"

#include "sdk/account/pelk_services.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq::Pelk {

using Sdk::PelkReport;

Ref<PelkReportService> PelkReportService::get_Instance() {
  static const Ref<PelkReportService> instance(new PelkReportService());
  return instance;
}

bool PelkReportService::InitReport(const Text& channel) { return PelkReport::Init(channel); }

void PelkReportService::ReportEvent(const Text& eventName, const TextMap& paramsDic,
                                    const Text& spChannels, bool isRealTime) {
  PelkReport::ReportEvent(eventName, paramsDic, spChannels, isRealTime);
}

void PelkReportService::SetPushToken(const Text& pushToken) { PelkReport::SetPushToken(pushToken); }

std::string PelkReportService::GetInstanceID(const Text& channel) {
  return PelkReport::GetInstanceID(channel);
}

void PelkReportService::ReportRevenue(const Text&, const TextMap&, const Text&, const Text&,
                                      const Text&, const Text&) {
  WarnNotSupported();
}

void PelkReportService::ReportBinary(const Text&, const Bytes&, int32_t, const Text&) {
  WarnNotSupported();
}

void PelkReportService::FlushZENNDEvents() { WarnNotSupported(); }

void PelkReportService::StartTraceRoute(const Text&) { WarnNotSupported(); }

std::string PelkReportService::StopTraceRoute() {
  WarnNotSupported();
  return "";
}

void PelkReportService::MarkSessionLoad(const Text&, const Text&) { WarnNotSupported(); }

void PelkReportService::SetSessionExtraParam(const Text&) { WarnNotSupported(); }

void PelkReportService::MarkSessionClosed() { WarnNotSupported(); }

void PelkReportService::PostNetworkLatencyInSession(int32_t) { WarnNotSupported(); }

void PelkReportService::ReportCustomEventStep(const Text&, uint32_t, const Text&, bool, int32_t,
                                              const Text&) {
  WarnNotSupported();
}

void PelkReportService::ReportLoginStep(uint32_t, const Text&, bool, int32_t, const Text&) {
  WarnNotSupported();
}

void PelkReportService::ReportPayStep(uint32_t, const Text&, bool, int32_t, const Text&) {
  WarnNotSupported();
}

int32_t PelkReportService::GetDeviceLevel() {
  WarnNotSupported();
  return 0;
}

void PelkReportService::QueryDeviceLevel() {
  NotSupported(DeviceLevelResultEvents, ZyqMethodID::ZYQ_ANALYTICS_QUERY_DEVICE_LEVEL,
               "IReportService", "QueryDeviceLevel");
}

void PelkReportService::SetDeviceLevel(int32_t) { WarnNotSupported(); }

void PelkReportService::RequestTrackingAuthorization() { WarnNotSupported(); }

void PelkReportService::CollectionStop() { WarnNotSupported(); }

void PelkReportService::CollectionResume() { WarnNotSupported(); }

std::string PelkReportService::GetDeviceInfo(const Text&) {
  WarnNotSupported();
  return "";
}

void PelkReportService::RestartAnalytics() { WarnNotSupported(); }

void PelkReportService::StopAnalytics() { WarnNotSupported(); }

}  // namespace Zyq::Pelk
