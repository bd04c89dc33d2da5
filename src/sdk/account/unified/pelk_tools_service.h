#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "sdk/account/unified/i_tools_service.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified tools service: installed apps, links, the SDK's configuration and free-flow
/// information, over the account SDK's tools module. Short-link results arrive on the native
/// library's thread, free-flow results on the main thread; the cutout, network and DNS queries
/// are not supported. One instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkToolsService : public IToolsService {
 public:
  static Ref<PelkToolsService> get_Instance();

  OnResultHandler<ZyqToolsResult> ToolsResultEvents;
  OnResultHandler<ZyqToolsFreeFlowResult> ToolsFreeFlowResultEvents;
  OnResultHandler<ZyqDetectNetworkResult> DetectNetWortResultEvents;
  OnResultHandler<ZyqCutoutInfo> CutoutResultEvents;
  OnResultHandler<ZyqDNSResult> DNSResultEvents;
  OnResultHandler<ZyqBaseResult> DeepLinkResultEvent;

  void add_ToolsResultEvents(const OnResult<ZyqToolsResult>& handler) override {
    ToolsResultEvents.Add(handler);
  }
  void remove_ToolsResultEvents(const OnResult<ZyqToolsResult>& handler) override {
    ToolsResultEvents.Remove(handler);
  }
  void add_ToolsFreeFlowResultEvents(const OnResult<ZyqToolsFreeFlowResult>& handler) override {
    ToolsFreeFlowResultEvents.Add(handler);
  }
  void remove_ToolsFreeFlowResultEvents(const OnResult<ZyqToolsFreeFlowResult>& handler) override {
    ToolsFreeFlowResultEvents.Remove(handler);
  }
  void add_DetectNetWortResultEvents(const OnResult<ZyqDetectNetworkResult>& handler) override {
    DetectNetWortResultEvents.Add(handler);
  }
  void remove_DetectNetWortResultEvents(const OnResult<ZyqDetectNetworkResult>& handler) override {
    DetectNetWortResultEvents.Remove(handler);
  }
  void add_CutoutResultEvents(const OnResult<ZyqCutoutInfo>& handler) override {
    CutoutResultEvents.Add(handler);
  }
  void remove_CutoutResultEvents(const OnResult<ZyqCutoutInfo>& handler) override {
    CutoutResultEvents.Remove(handler);
  }
  void add_DNSResultEvents(const OnResult<ZyqDNSResult>& handler) override {
    DNSResultEvents.Add(handler);
  }
  void remove_DNSResultEvents(const OnResult<ZyqDNSResult>& handler) override {
    DNSResultEvents.Remove(handler);
  }
  void add_DeepLinkResultEvent(const OnResult<ZyqBaseResult>& handler) override {
    DeepLinkResultEvent.Add(handler);
  }
  void remove_DeepLinkResultEvent(const OnResult<ZyqBaseResult>& handler) override {
    DeepLinkResultEvent.Remove(handler);
  }

  bool IsAppInstalled(const Text& channel, const Text& extra) override;
  void OpenDeepLink(const Text& link) override;
  bool ConvertShortUrl(const Text& url, const Text& typeMark) override;
  std::string GetConfig(const std::string& key, const std::string& defValue,
                        const Text& project) override;
  bool GetConfig(const std::string& key, bool defValue, const Text& project) override;
  int32_t GetConfig(const std::string& key, int32_t defValue, const Text& project) override;
  bool UpdateConfig(const OrderedMap<std::string, std::string>& configsDic,
                    const Text& project) override;
  bool GetFreeFlowInfo(const Text& key, const Text& extra) override;
  void OpenMorvidWebView(const Text& jsonStr) override;
  void ReportMorvid(const Text& serialNumber) override;
  void ShowRatingAlert() override;
  std::string GetConfigChannel() override;
  std::string GetIpByHost(const Text& host) override;
  void QueryIpByHost(const Text& host) override;
  std::string GetSDKVersion() override;
  void LoadCutoutData() override;
  void StartDetectNetwork(const Text& id) override;
  void RemoveHostCache(const Text& host) override;
  void SetDNSRegion(const Text& region) override;

 private:
  /// Subscribes the handlers to the account SDK's events.
  PelkToolsService();
};

}  // namespace Zyq::Pelk
