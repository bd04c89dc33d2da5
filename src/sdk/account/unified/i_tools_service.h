#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "reflect/object.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The channel-neutral tools service: installed apps, links, configuration values, free-flow
/// information, and the network, DNS and cutout queries.
namespace Zyq {

class IToolsService : public Object {
 public:
  virtual void add_ToolsResultEvents(const OnResult<ZyqToolsResult>& handler) = 0;
  virtual void remove_ToolsResultEvents(const OnResult<ZyqToolsResult>& handler) = 0;
  virtual void add_ToolsFreeFlowResultEvents(const OnResult<ZyqToolsFreeFlowResult>& handler) = 0;
  virtual void remove_ToolsFreeFlowResultEvents(
      const OnResult<ZyqToolsFreeFlowResult>& handler) = 0;
  virtual void add_DetectNetWortResultEvents(const OnResult<ZyqDetectNetworkResult>& handler) = 0;
  virtual void remove_DetectNetWortResultEvents(
      const OnResult<ZyqDetectNetworkResult>& handler) = 0;
  virtual void add_CutoutResultEvents(const OnResult<ZyqCutoutInfo>& handler) = 0;
  virtual void remove_CutoutResultEvents(const OnResult<ZyqCutoutInfo>& handler) = 0;
  virtual void add_DNSResultEvents(const OnResult<ZyqDNSResult>& handler) = 0;
  virtual void remove_DNSResultEvents(const OnResult<ZyqDNSResult>& handler) = 0;
  /// Never raised.
  virtual void add_DeepLinkResultEvent(const OnResult<ZyqBaseResult>& handler) = 0;
  virtual void remove_DeepLinkResultEvent(const OnResult<ZyqBaseResult>& handler) = 0;

  virtual bool IsAppInstalled(const Text& channel, const Text& extra) = 0;
  virtual void OpenDeepLink(const Text& link) = 0;
  virtual bool ConvertShortUrl(const Text& url, const Text& typeMark) = 0;
  /// A configuration value of the account SDK, of the default's type: a text, a flag (only "1"
  /// is true) or an integer; the default when the value is absent or empty. `project` is not
  /// used.
  virtual std::string GetConfig(const std::string& key, const std::string& defValue,
                                const Text& project) = 0;
  virtual bool GetConfig(const std::string& key, bool defValue, const Text& project) = 0;
  virtual int32_t GetConfig(const std::string& key, int32_t defValue, const Text& project) = 0;
  /// `project` is not used.
  virtual bool UpdateConfig(const OrderedMap<std::string, std::string>& configsDic,
                            const Text& project) = 0;
  virtual bool GetFreeFlowInfo(const Text& key, const Text& extra) = 0;
  virtual void OpenMorvidWebView(const Text& jsonStr) = 0;
  virtual void ReportMorvid(const Text& serialNumber) = 0;
  virtual void ShowRatingAlert() = 0;
  virtual std::string GetConfigChannel() = 0;
  virtual std::string GetIpByHost(const Text& host) = 0;
  virtual void QueryIpByHost(const Text& host) = 0;
  virtual std::string GetSDKVersion() = 0;
  virtual void LoadCutoutData() = 0;
  virtual void StartDetectNetwork(const Text& id) = 0;
  virtual void RemoveHostCache(const Text& host) = 0;
  virtual void SetDNSRegion(const Text& region) = 0;
};

}  // namespace Zyq
