#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/event.h"
#include "sdk/account/pelk_guard.h"
#include "sdk/account/pelk_results.h"

/// The account SDK's crash channel: starts the crash channels that the SDK configuration names,
/// passes user data, log lines and caught failures to the library, and answers the library's
/// crash callbacks, on the library's thread, with the text that the game's subscriber gives.
namespace Nimbra::Pelk {

enum class PelkCrashLevel : int32_t {
  VorelLogLevelSilent = 0,
  VorelLogLevelError = 1,
  VorelLogLevelWarn = 2,
  VorelLogLevelInfo = 3,
  VorelLogLevelDebug = 4,
  VorelLogLevelVerbose = 5,
};

class PelkCrash {
 public:
  inline static Event<std::string(Ref<PelkBaseRet>)> CrashBaseRetEvent;

  static void InitCrash();
  static void SetAutoReportLogLevel(int32_t level);
  static void SetCrashCallback();
  static void SetUserId(const Text& userId);
  static void SetUserValue(const Text& k, const Text& v);
  static void LogInfo(int32_t level, const Text& tag, const Text& log);
  static void ReportException(int32_t type, const Text& exceptionName, const Text& exceptionMsg,
                              const Text& exceptionStack,
                              const std::map<std::string, std::string>& extInfo);
  static void CloseCrashReport();
  static std::string OnCrashCallbackData(const Text& json);
  static std::string OnCrashCallbackMessage(const Text& json);
};

/// The channel "Vorel", which drives the crash agent.
class PelkVorelCrash {
 public:
  static void Init();
  static void SetAutoReportLogLevel(int32_t level);
};

}  // namespace Nimbra::Pelk
