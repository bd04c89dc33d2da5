#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "sdk/account/unified/i_crash_service.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified crash service over the account SDK's crash channel. Both crash callbacks, extra
/// data and extra message, reach both of its handlers in turn, on the native library's thread;
/// each raises `CrashBaseRetEvents`, whose last subscriber's text goes back to the library. One
/// instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkCrashService : public ICrashService {
 public:
  static Ref<PelkCrashService> get_Instance();

  OnStringRetEventHandler<ZyqBaseResult> CrashBaseRetEvents;

  void add_CrashBaseRetEvents(const OnStringRet<ZyqBaseResult>& handler) override {
    CrashBaseRetEvents.Add(handler);
  }
  void remove_CrashBaseRetEvents(const OnStringRet<ZyqBaseResult>& handler) override {
    CrashBaseRetEvents.Remove(handler);
  }

  void LogInfo(int32_t level, const Text& tag, const Text& log) override;
  void SetUserValue(const Text& k, const Text& v) override;
  void SetUserId(const Text& userId) override;
  void SetCrashCallback() override;
  void InitCrash() override;
  void SetAutoReportLogLevel(int32_t level) override;
  void ReportException(int32_t type, const Text& exceptionName, const Text& exceptionMsg,
                       const Text& exceptionStack,
                       const std::map<std::string, std::string>& extInfo) override;
  void CloseCrashReport() override;

 private:
  /// Subscribes the handlers to the account SDK's events.
  PelkCrashService();
};

}  // namespace Zyq::Pelk
