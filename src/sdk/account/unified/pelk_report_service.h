#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/ordered_map.h"
#include "sdk/account/unified/i_report_service.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified event-report service over the account SDK's report module. Most of its
/// operations have no counterpart there and only log that. Subscribes to nothing: its event is
/// raised only by its unsupported device-level query. One instance for the process.
namespace Zyq::Pelk {

class PelkReportService : public IReportService {
 public:
  static Ref<PelkReportService> get_Instance();

  OnResultHandler<ZyqDeviceLevelResult> DeviceLevelResultEvents;

  void add_DeviceLevelResultEvents(const OnResult<ZyqDeviceLevelResult>& handler) override {
    DeviceLevelResultEvents.Add(handler);
  }
  void remove_DeviceLevelResultEvents(const OnResult<ZyqDeviceLevelResult>& handler) override {
    DeviceLevelResultEvents.Remove(handler);
  }

  bool InitReport(const Text& channel) override;
  void ReportEvent(const Text& eventName, const TextMap& paramsDic, const Text& spChannels,
                   bool isRealTime) override;
  void SetPushToken(const Text& pushToken) override;
  std::string GetInstanceID(const Text& channel) override;
  void ReportRevenue(const Text& eventName, const TextMap& paramsDic, const Text& currency,
                     const Text& revenueValue, const Text& specificChannel,
                     const Text& extraJson) override;
  void ReportBinary(const Text& eventName, const Bytes& data, int32_t length,
                    const Text& specificChannel) override;
  void FlushZENNDEvents() override;
  void StartTraceRoute(const Text& id) override;
  std::string StopTraceRoute() override;
  void MarkSessionLoad(const Text& sessionName, const Text& extra_json) override;
  void SetSessionExtraParam(const Text& extra_json) override;
  void MarkSessionClosed() override;
  void PostNetworkLatencyInSession(int32_t latencyMs) override;
  void ReportCustomEventStep(const Text& eventName, uint32_t step, const Text& stepName,
                             bool result, int32_t errorCode, const Text& paramsJson) override;
  void ReportLoginStep(uint32_t step, const Text& stepName, bool result, int32_t errorCode,
                       const Text& paramsJson) override;
  void ReportPayStep(uint32_t step, const Text& stepName, bool result, int32_t errorCode,
                     const Text& paramsJson) override;
  int32_t GetDeviceLevel() override;
  void QueryDeviceLevel() override;
  void SetDeviceLevel(int32_t level) override;
  void RequestTrackingAuthorization() override;
  void CollectionStop() override;
  void CollectionResume() override;
  std::string GetDeviceInfo(const Text& extra_josn) override;
  void RestartAnalytics() override;
  void StopAnalytics() override;

 private:
  PelkReportService() = default;
};

}  // namespace Zyq::Pelk
