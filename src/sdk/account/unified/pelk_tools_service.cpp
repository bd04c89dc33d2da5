#include "sdk/account/unified/pelk_tools_service.h"

#include "sdk/account/pelk_services.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq::Pelk {

using Sdk::PelkTools;

namespace {
constexpr std::string_view kService = "IToolsService";
}  // namespace

Ref<PelkToolsService> PelkToolsService::get_Instance() {
  static const Ref<PelkToolsService> instance = [] {
    const Ref<PelkToolsService> self = New<PelkToolsService>();
    PelkTools::ToolsRetEvent.Add([self](Ref<Sdk::PelkToolsRet> ret) {
      Forward<ZyqToolsResult>(ret, "OnZyqToolsRet  json= ", self->ToolsResultEvents,
                              "No callback for OnZyqToolsRet !");
    });
    PelkTools::ToolsFreeFlowRetEvent.Add([self](Ref<Sdk::PelkToolsFreeFlowRet> ret) {
      Forward<ZyqToolsFreeFlowResult>(
          ret, "OnZyqToolsFreeFlowRet  json= ", self->ToolsFreeFlowResultEvents,
          "No callback for OnZyqToolsFreeFlowRet !");
    });
    return self;
  }();
  return instance;
}

bool PelkToolsService::IsAppInstalled(const Text& channel, const Text& extra) {
  return PelkTools::IsAppInstalled(channel, extra);
}

void PelkToolsService::OpenDeepLink(const Text& link) { PelkTools::OpenDeepLink(link); }

bool PelkToolsService::ConvertShortUrl(const Text& url, const Text& typeMark) {
  return PelkTools::ConvertShortUrl(url, typeMark);
}

template <class T>
T PelkToolsService::GetConfig(const std::string& key, const T& defValue, const Text&) {
  return PelkTools::GetConfig<T>(key, defValue);
}

template std::string PelkToolsService::GetConfig<std::string>(const std::string&,
                                                              const std::string&, const Text&);
template bool PelkToolsService::GetConfig<bool>(const std::string&, const bool&, const Text&);
template int32_t PelkToolsService::GetConfig<int32_t>(const std::string&, const int32_t&,
                                                      const Text&);

std::string PelkToolsService::GetConfigText(const std::string& key, const std::string& defValue,
                                            const Text& project) {
  return GetConfig<std::string>(key, defValue, project);
}

bool PelkToolsService::GetConfigBool(const std::string& key, bool defValue, const Text& project) {
  return GetConfig<bool>(key, defValue, project);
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
