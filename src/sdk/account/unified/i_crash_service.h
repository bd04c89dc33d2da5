#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "reflect/object.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The channel-neutral crash-report service. Crash callbacks raise `CrashBaseRetEvents` on the
/// thread of the crash; the text that its last subscriber gives goes back with the report.
namespace Zyq {

class ICrashService : public Object {
 public:
  virtual void add_CrashBaseRetEvents(const OnStringRet<ZyqBaseResult>& handler) = 0;
  virtual void remove_CrashBaseRetEvents(const OnStringRet<ZyqBaseResult>& handler) = 0;

  /// Levels 1 to 5 pass on; any other as 0.
  virtual void LogInfo(int32_t level, const Text& tag, const Text& log) = 0;
  virtual void SetUserValue(const Text& k, const Text& v) = 0;
  virtual void SetUserId(const Text& userId) = 0;
  virtual void SetCrashCallback() = 0;
  virtual void InitCrash() = 0;
  virtual void SetAutoReportLogLevel(int32_t level) = 0;
  virtual void ReportException(int32_t type, const Text& exceptionName, const Text& exceptionMsg,
                               const Text& exceptionStack,
                               const std::map<std::string, std::string>& extInfo) = 0;
  virtual void CloseCrashReport() = 0;
};

}  // namespace Zyq
