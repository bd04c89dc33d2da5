#include "sdk/account/unified/pelk_tools_service.h"

#include "sdk/account/pelk_services.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq::Pelk {

using Sdk::PelkTools;

namespace {
constexpr std::string_view kService = "IToolsService";
}  // namespace

PelkToolsService::PelkToolsService() {
  // The handlers keep the service: it lives as long as the process.
  const Ref<PelkToolsService> self = RefTo(this);
  PelkTools::ToolsRetEvent.Add([self](Ref<Sdk::PelkToolsRet> ret) {
    Forward<ZyqToolsResult>(ret, "OnZyqToolsRet  json= ", self->ToolsResultEvents,
                            "No callback for OnZyqToolsRet !");
  });
  PelkTools::ToolsFreeFlowRetEvent.Add([self](Ref<Sdk::PelkToolsFreeFlowRet> ret) {
    Forward<ZyqToolsFreeFlowResult>(
        ret, "OnZyqToolsFreeFlowRet  json= ", self->ToolsFreeFlowResultEvents,
        "No callback for OnZyqToolsFreeFlowRet !");
  });
}

Ref<PelkToolsService> PelkToolsService::get_Instance() {
  static const Ref<PelkToolsService> instance(new PelkToolsService());
  return instance;
}

bool PelkToolsService::IsAppInstalled(const Text& channel, const Text& extra) {
  return PelkTools::IsAppInstalled(channel, extra);
}

void PelkToolsService::OpenDeepLink(const Text& link) { PelkTools::OpenDeepLink(link); }

bool PelkToolsService::ConvertShortUrl(const Text& url, const Text& typeMark) {
  return PelkTools::ConvertShortUrl(url, typeMark);
}

std::string PelkToolsService::GetConfig(const std::string& key, const std::string& defValue,
                                        const Text&) {
  return PelkTools::GetConfig<std::string>(key, defValue);
}

bool PelkToolsService::GetConfig(const std::string& key, bool defValue, const Text&) {
  return PelkTools::GetConfig<bool>(key, defValue);
}

int32_t PelkToolsService::GetConfig(const std::string& key, int32_t defValue, const Text&) {
  return PelkTools::GetConfig<int32_t>(key, defValue);
}

bool PelkToolsService::UpdateConfig(const OrderedMap<std::string, std::string>& configsDic,
                                    const Text&) {
  return PelkTools::UpdateConfig(configsDic);
}

bool PelkToolsService::GetFreeFlowInfo(const Text& key, const Text& extra) {
  return PelkTools::GetFreeFlowInfo(key, extra);
}

void PelkToolsService::OpenMorvidWebView(const Text& jsonStr) {
  PelkTools::OpenMorvidWebView(jsonStr);
}

void PelkToolsService::ReportMorvid(const Text& serialNumber) {
  PelkTools::ReportMorvid(serialNumber);
}

void PelkToolsService::ShowRatingAlert() { PelkTools::ShowRatingAlert(); }

std::string PelkToolsService::GetConfigChannel() { return PelkTools::GetConfigChannel(); }

std::string PelkToolsService::GetIpByHost(const Text&) {
  WarnNotSupported();
  return "";
}

void PelkToolsService::QueryIpByHost(const Text&) {
  NotSupported(DNSResultEvents, ZyqMethodID::ZYQ_TOOLS_DNS_QUERY_IP_BY_HOST, kService,
               "QueryIpByHost");
}

std::string PelkToolsService::GetSDKVersion() {
  WarnNotSupported();
  return "";
}

void PelkToolsService::LoadCutoutData() {
  NotSupported(CutoutResultEvents, ZyqMethodID::ZYQ_TOOLS_CUTOUT_INFO, kService, "LoadCutoutData");
}

void PelkToolsService::StartDetectNetwork(const Text&) {
  NotSupported(DetectNetWortResultEvents, ZyqMethodID::ZYQ_TOOLS_DETECT_NETWORK, kService,
               "StartDetectNetwork");
}

void PelkToolsService::RemoveHostCache(const Text&) { WarnNotSupported(); }

void PelkToolsService::SetDNSRegion(const Text&) { WarnNotSupported(); }

}  // namespace Zyq::Pelk
