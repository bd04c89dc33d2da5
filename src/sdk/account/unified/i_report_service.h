/*
 * Declares the reporting interface: events, revenue, binary data, session marks, step reports and
 * device level, all behind one object. Reports go out through void methods, so the caller gets no
 * success flag from them. InitReport and the getters answer by return value, and the one pair of
 * event accessors carries device-level results.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/ordered_map.h"
#include "reflect/object.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The channel-neutral event-report service. Operations that have no counterpart below log that
/// and give their stated default; the device-level query answers with `NOT_SUPPORT`.
namespace Zyq {

using TextMap = OrderedMap<std::string, std::string>;

class IReportService : public Object {
 public:
  virtual void add_DeviceLevelResultEvents(const OnResult<ZyqDeviceLevelResult>& handler) = 0;
  virtual void remove_DeviceLevelResultEvents(const OnResult<ZyqDeviceLevelResult>& handler) = 0;

  virtual bool InitReport(const Text& channel) = 0;
  virtual void ReportEvent(const Text& eventName, const TextMap& paramsDic, const Text& spChannels,
                           bool isRealTime) = 0;
  virtual void SetPushToken(const Text& pushToken) = 0;
  virtual std::string GetInstanceID(const Text& channel) = 0;
  // The amount is passed as text next to its currency, so its formatting is settled by the caller.
  virtual void ReportRevenue(const Text& eventName, const TextMap& paramsDic, const Text& currency,
                             const Text& revenueValue, const Text& specificChannel,
                             const Text& extraJson) = 0;
  // The length is a separate signed number, and nothing in the signature ties it to the size of
  // `data`; the caller has to keep the two in agreement.
  virtual void ReportBinary(const Text& eventName, const Bytes& data, int32_t length,
                            const Text& specificChannel) = 0;
  virtual void FlushZENNDEvents() = 0;
  virtual void StartTraceRoute(const Text& id) = 0;
  virtual std::string StopTraceRoute() = 0;
  virtual void MarkSessionLoad(const Text& sessionName, const Text& extra_json) = 0;
  virtual void SetSessionExtraParam(const Text& extra_json) = 0;
  virtual void MarkSessionClosed() = 0;
  virtual void PostNetworkLatencyInSession(int32_t latencyMs) = 0;
  virtual void ReportCustomEventStep(const Text& eventName, uint32_t step, const Text& stepName,
                                     bool result, int32_t errorCode, const Text& paramsJson) = 0;
  virtual void ReportLoginStep(uint32_t step, const Text& stepName, bool result, int32_t errorCode,
                               const Text& paramsJson) = 0;
  virtual void ReportPayStep(uint32_t step, const Text& stepName, bool result, int32_t errorCode,
                             const Text& paramsJson) = 0;
  // Answers directly by return value, while QueryDeviceLevel returns nothing and answers through
  // DeviceLevelResultEvents, so a handler should be added before that query is made.
  virtual int32_t GetDeviceLevel() = 0;
  virtual void QueryDeviceLevel() = 0;
  virtual void SetDeviceLevel(int32_t level) = 0;
  virtual void RequestTrackingAuthorization() = 0;
  virtual void CollectionStop() = 0;
  virtual void CollectionResume() = 0;
  virtual std::string GetDeviceInfo(const Text& extra_josn) = 0;
  virtual void RestartAnalytics() = 0;
  virtual void StopAnalytics() = 0;
};

}  // namespace Zyq
