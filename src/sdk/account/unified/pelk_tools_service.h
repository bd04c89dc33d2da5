#pragma once

#include <string>

#include "base/ordered_map.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified tools service: installed apps, links, the SDK's configuration and free-flow
/// information, over the account SDK's tools module. Short-link results arrive on the native
/// library's thread, free-flow results on the main thread; the cutout, network and DNS queries
/// are not supported. One instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkToolsService : public Object {
 public:
  static Ref<PelkToolsService> get_Instance();

  OnResultHandler<ZyqToolsResult> ToolsResultEvents;
  OnResultHandler<ZyqToolsFreeFlowResult> ToolsFreeFlowResultEvents;
  OnResultHandler<ZyqDetectNetworkResult> DetectNetWortResultEvents;
  OnResultHandler<ZyqCutoutInfo> CutoutResultEvents;
  OnResultHandler<ZyqDNSResult> DNSResultEvents;
  /// Never raised.
  OnResultHandler<ZyqBaseResult> DeepLinkResultEvent;

  bool IsAppInstalled(const Text& channel, const Text& extra);
  void OpenDeepLink(const Text& link);
  bool ConvertShortUrl(const Text& url, const Text& typeMark);
  /// A configuration value of the SDK; `project` is not used.
  template <class T>
  HOST_ONLY T GetConfig(const std::string& key, const T& defValue, const Text& project);
  /// The same for scripts.
  std::string GetConfigText(const std::string& key, const std::string& defValue,
                            const Text& project);
  bool GetConfigBool(const std::string& key, bool defValue, const Text& project);
  /// `project` is not used.
  bool UpdateConfig(const OrderedMap<std::string, std::string>& configsDic, const Text& project);
  bool GetFreeFlowInfo(const Text& key, const Text& extra);
  void OpenMorvidWebView(const Text& jsonStr);
  void ReportMorvid(const Text& serialNumber);
  void ShowRatingAlert();
  std::string GetConfigChannel();
  std::string GetIpByHost(const Text& host);
  void QueryIpByHost(const Text& host);
  std::string GetSDKVersion();
  void LoadCutoutData();
  void StartDetectNetwork(const Text& id);
  void RemoveHostCache(const Text& host);
  void SetDNSRegion(const Text& region);
};

}  // namespace Zyq::Pelk
