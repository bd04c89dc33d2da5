#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified crash service over the account SDK's crash channel. Both crash callbacks, extra
/// data and extra message, reach both of its handlers in turn, on the native library's thread;
/// each raises `CrashBaseRetEvents`, whose last subscriber's text goes back to the library. One
/// instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkCrashService : public Object {
 public:
  static Ref<PelkCrashService> get_Instance();

  OnStringRetEventHandler<ZyqBaseResult> CrashBaseRetEvents;

  /// Levels 1 to 5 pass on; any other as 0.
  void LogInfo(int32_t level, const Text& tag, const Text& log);
  void SetUserValue(const Text& k, const Text& v);
  void SetUserId(const Text& userId);
  void SetCrashCallback();
  void InitCrash();
  void SetAutoReportLogLevel(int32_t level);
  void ReportException(int32_t type, const Text& exceptionName, const Text& exceptionMsg,
                       const Text& exceptionStack,
                       const std::map<std::string, std::string>& extInfo);
  void CloseCrashReport();
};

}  // namespace Zyq::Pelk
