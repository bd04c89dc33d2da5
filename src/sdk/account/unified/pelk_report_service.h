#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/ordered_map.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified event-report service over the account SDK's report module. Most of its
/// operations have no counterpart there and only log that. Subscribes to nothing: its event is
/// raised only by its unsupported device-level query. One instance for the process.
namespace Zyq::Pelk {

using TextMap = OrderedMap<std::string, std::string>;

class PelkReportService : public Object {
 public:
  static Ref<PelkReportService> get_Instance();

  OnResultHandler<ZyqDeviceLevelResult> DeviceLevelResultEvents;

  bool InitReport(const Text& channel);
  void ReportEvent(const Text& eventName, const TextMap& paramsDic, const Text& spChannels,
                   bool isRealTime);
  void SetPushToken(const Text& pushToken);
  std::string GetInstanceID(const Text& channel);
  void ReportRevenue(const Text& eventName, const TextMap& paramsDic, const Text& currency,
                     const Text& revenueValue, const Text& specificChannel, const Text& extraJson);
  void ReportBinary(const Text& eventName, const Bytes& data, int32_t length,
                    const Text& specificChannel);
  void FlushZENNDEvents();
  void StartTraceRoute(const Text& id);
  std::string StopTraceRoute();
  void MarkSessionLoad(const Text& sessionName, const Text& extra_json);
  void SetSessionExtraParam(const Text& extra_json);
  void MarkSessionClosed();
  void PostNetworkLatencyInSession(int32_t latencyMs);
  void ReportCustomEventStep(const Text& eventName, uint32_t step, const Text& stepName,
                             bool result, int32_t errorCode, const Text& paramsJson);
  void ReportLoginStep(uint32_t step, const Text& stepName, bool result, int32_t errorCode,
                       const Text& paramsJson);
  void ReportPayStep(uint32_t step, const Text& stepName, bool result, int32_t errorCode,
                     const Text& paramsJson);
  int32_t GetDeviceLevel();
  void QueryDeviceLevel();
  void SetDeviceLevel(int32_t level);
  void RequestTrackingAuthorization();
  void CollectionStop();
  void CollectionResume();
  std::string GetDeviceInfo(const Text& extra_josn);
  void RestartAnalytics();
  void StopAnalytics();
};

}  // namespace Zyq::Pelk
