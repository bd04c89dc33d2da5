/*
 * Carries crash-reporting calls to their back ends by two routes. InitCrash and
 * SetAutoReportLogLevel read the configured channel names and call a static method on each
 * channel's class through the reflection registry. The user, log and exception calls go straight
 * to functions of the adapter library. Data coming back enters through the OnCrashCallback pair,
 * which hands it to CrashBaseRetEvent and returns the handler's string.
 */
#include "sdk/account/pelk_crash.h"

#include "base/json.h"
#include "base/strings.h"
#include "engine/log.h"
#include "reflect/registry.h"
#include "sdk/account/pelk.h"
#include "sdk/account/pelk_services.h"
#include "sdk/account/vorel_agent.h"

namespace Nimbra::Pelk {
namespace {

// Runs a static operation of each configured channel's class, found by name ignoring case.
void ForEachChannel(const char* operation, const Json* argument, const char* failed,
                    const char* noMethod, const char* engineLine) {
  if (!PelkTools::GetConfig<bool>("CRASH_REPORT_ENABLE", false)) return;
  const std::string channels = PelkTools::GetConfig<std::string>("CRASH_REPORT_CHANNEL", "Vorel");
  // Empty pieces are skipped, so "Vorel,,"  names one channel. The piece "vorel" gives
  // "Nimbra.Pelk.PelkvorelCrash", which matches the class PelkVorelCrash once both names are
  // lowered.
  for (const std::string& piece : Strings::Split(channels, ",")) {
    if (piece.empty()) continue;
    const std::string className = "Nimbra.Pelk.Pelk" + piece + "Crash";
    Engine::Log::Info(engineLine + className);
    // The try block sits inside the loop so that a channel with an unknown class or a throwing
    // method is logged and the next one still runs.
    try {
      const Reflect::Type* found = nullptr;
      // Scans all types because Reflect::Find matches case exactly. There is no break, so the last
      // match in registration order is used.
      for (const Reflect::Type* type : Reflect::AllTypes()) {
        if (Strings::ToLowerAscii(type->name) == Strings::ToLowerAscii(className)) found = type;
      }
      if (!found) throw MissingKeyError("there is no class " + className);
      const Reflect::Method* method = nullptr;
      for (const Reflect::Method& candidate : found->methods) {
        // Wrapping operation in std::string compares the characters; two const char pointers would
        // compare addresses. A null argument selects a method without parameters, any other a
        // method with one.
        if (candidate.isStatic && candidate.isPublic && candidate.name == std::string(operation) &&
            candidate.parameters == (argument ? 1 : 0) && candidate.dynamicCall) {
          method = &candidate;
        }
      }
      if (!method) {
        PelkLog::LogError(std::string(noMethod) + operation);
        continue;
      }
      // The object is null because only static methods pass the filter above.
      method->dynamicCall(nullptr, argument);
    } catch (const std::exception& failure) {
      PelkLog::LogError(std::string(failed) + StackTraceOf(failure));
    }
  }
}

std::string CrashCallback(const char* name, const Text& json) {
  PelkLog::Log(std::string(name) + "  json= " + Str(json));
  // Checked before the record is built, so without a handler the text is logged but not parsed.
  if (!PelkCrash::CrashBaseRetEvent) {
    PelkLog::LogError(std::string("No callback for ") + name + " !");
    return "";
  }
  try {
    return PelkCrash::CrashBaseRetEvent(New<PelkBaseRet>(json));
  } catch (const std::exception& failure) {
    PelkLog::LogError(StackTraceOf(failure));
    return "";
  }
}

}  // namespace

void PelkCrash::InitCrash() {
  GuardedWith(RulePrefix("InitCrash"), [&] {
    ForEachChannel("Init", nullptr, "InitCrash failed ",
                   "cannot get this method, methodName=", "Init Crash, channel= ");
  });
}

void PelkCrash::SetAutoReportLogLevel(int32_t level) {
  GuardedWith(RulePrefix("SetAutoReportLogLevel"), [&] {
    PelkLog::Log("SetAutoReportLogLevel, level= " + std::to_string(level));
    // The channels receive a pointer to this local, which is enough because ForEachChannel makes
    // its calls before it returns.
    const Json argument = level;
    ForEachChannel("SetAutoReportLogLevel", &argument, "SetAutoReportLogLevel failed ",
                   "cannot get this method, methodName= ", "Set report level, channel= ");
  });
}

void PelkCrash::SetCrashCallback() { PELK_ADAPTER(motraCrashCallback)(); }

void PelkCrash::SetUserId(const Text& userId) {
  GuardedWith("SetUserId with unknown error = \n", [&] {
    PelkLog::Log("SetUserId userId = " + Str(userId));
    PELK_ADAPTER(setUserIdAdapter)(Arg(userId));
  });
}

void PelkCrash::SetUserValue(const Text& k, const Text& v) {
  GuardedWith("SetUserValue with unknown error = \n", [&] {
    PelkLog::Log("SetUserValue  key=" + Str(k) + " value=" + Str(v));
    PELK_ADAPTER(setUserValueAdapter)(Arg(k), Arg(v));
  });
}

void PelkCrash::LogInfo(int32_t level, const Text& tag, const Text& log) {
  GuardedWith("LogInfo with unknown error = \n", [&] {
    PelkLog::Log("LogInfo  level=" + std::to_string(level) + " tag=" + Str(tag) +
                 " log=" + Str(log));
    PELK_ADAPTER(logInfoAdapter)(level, Arg(tag), Arg(log));
  });
}

void PelkCrash::ReportException(int32_t type, const Text& exceptionName, const Text& exceptionMsg,
                                const Text& exceptionStack,
                                const std::map<std::string, std::string>& extInfo) {
  GuardedWith("ReportException with unknown error = \n", [&] {
    // Starts as an object, so an empty extInfo is still sent as a JSON object and not as null. The
    // map {a: 1} becomes an object whose value is the text "1".
    Json info = Json::object();
    for (const auto& [key, value] : extInfo) info[key] = value;
    // The temporary string from WriteJson lives until this call ends, so the pointer is valid only
    // during the call.
    PELK_ADAPTER(reportExceptionAdapter)(type, Arg(exceptionName), Arg(exceptionMsg),
                                         Arg(exceptionStack), WriteJson(info).c_str());
  });
}

void PelkCrash::CloseCrashReport() {
  GuardedWith("Close Crash Report with unknown error = \n", [&] {
    PelkLog::Log("Close Crash Report = ");
    PELK_ADAPTER(closeCrashReportAdapter)();
  });
}

std::string PelkCrash::OnCrashCallbackData(const Text& json) {
  return CrashCallback("OnCrashCallbackData", json);
}

std::string PelkCrash::OnCrashCallbackMessage(const Text& json) {
  return CrashCallback("OnCrashCallbackMessage", json);
}

// Reached by name from ForEachChannel: the class name, the method name and the empty parameter
// list are all part of the lookup, and renaming one cuts the channel off. Pelk::isDebug is read
// here, so it must be set before Pelk::Init.
void PelkVorelCrash::Init() {
  VorelAgent::ConfigCrashReporter(1, 1);
  VorelAgent::ConfigDebugMode(Pelk::isDebug);
  VorelAgent::EnableExceptionHandler();
  PelkLog::Log("InitCrash of Vorel finished");
}

// Also found by name, with one parameter. Levels run from 0, exceptions, to 5, LogSeverity::Log;
// for example, 2 selects warnings. A number outside that range, such as 6 or -1, changes nothing.
void PelkVorelCrash::SetAutoReportLogLevel(int32_t level) {
  switch (level) {
    case 0:
      VorelAgent::ConfigAutoReportLogLevel(LogSeverity::LogException);
      // Level 0 also switches debug mode off, overriding what Init set from isDebug. The other
      // cases make no debug mode call, so choosing 3 after 0 does not switch it back on here.
      GuardedWith("SetAutoReportLogLevel with unknown error = \n",
                  [] { VorelAgent::ConfigDebugMode(false); });
      break;
    case 1:
      VorelAgent::ConfigAutoReportLogLevel(LogSeverity::LogError);
      break;
    case 2:
      VorelAgent::ConfigAutoReportLogLevel(LogSeverity::LogWarning);
      break;
    case 3:
      VorelAgent::ConfigAutoReportLogLevel(LogSeverity::LogInfo);
      break;
    case 4:
      VorelAgent::ConfigAutoReportLogLevel(LogSeverity::LogDebug);
      break;
    case 5:
      VorelAgent::ConfigAutoReportLogLevel(LogSeverity::Log);
      break;
    default:
      break;
  }
}

}  // namespace Nimbra::Pelk
