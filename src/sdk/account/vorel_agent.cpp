#include "sdk/account/vorel_agent.h"

#include <fmt/core.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <regex>

#include "PelkMotraAdapter/game_agent_entries.h"
#include "base/error.h"
#include "base/json.h"
#include "base/native_library.h"
#include "base/strings.h"
#include "reflect/object.h"

namespace Nimbra::Pelk {
namespace {

constexpr const char* kEngineVersion = "1.0";

struct Agent {
  std::recursive_mutex mutex;
  int32_t crashReporterType = 1;
  std::string crashReporterPackage = "com.corvane.vorel";
  std::atomic<LogSeverity> autoReportLogLevel = LogSeverity::LogError;
  std::atomic<bool> debugMode = false;
  std::atomic<bool> autoQuit = false;
  std::atomic<bool> initialized = false;
  std::atomic<bool> uncaughtAutoReportOnce = false;
  bool classMade = false;
  bool packageSet = false;
  std::string configChannel, configVersion, configUser;
  int64_t configDelay = 0;
  Callback<void(std::string, std::string, int32_t)> logCallback;
};

Agent& TheAgent() {
  static Agent& agent = *new Agent;
  return agent;
}

const char* NameOf(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Log:
      return "Log";
    case LogSeverity::LogDebug:
      return "LogDebug";
    case LogSeverity::LogInfo:
      return "LogInfo";
    case LogSeverity::LogWarning:
      return "LogWarning";
    case LogSeverity::LogAssert:
      return "LogAssert";
    case LogSeverity::LogError:
      return "LogError";
    case LogSeverity::LogException:
      return "LogException";
  }
  return "Unknown";
}

std::string Trimmed(std::string_view text) { return std::string(Strings::Trim(text)); }

// After the first character, as the service's parser expects.
bool HoldsLater(std::string_view text, std::string_view part) {
  const size_t found = text.find(part);
  return found != std::string_view::npos && found > 0;
}

std::string StackText(const std::string& stackTrace) {
  if (stackTrace.empty()) return "Empty";
  std::string text;
  for (const std::string& raw : Strings::Split(stackTrace, "\n")) {
    const std::string line = Trimmed(raw);
    if (line.empty() || line.starts_with("System.Collections.Generic.") ||
        line.starts_with("ShimEnumerator") || line.starts_with("Vorel") ||
        Strings::Contains(line, "..ctor")) {
      continue;
    }
    const std::string lower = Strings::ToLowerAscii(line);
    if (HoldsLater(lower, "(at") && HoldsLater(lower, "/assets/")) {
      const size_t at = lower.find("(at");
      const size_t assets = lower.find("/assets/");
      text += Strings::ReplaceAll(line.substr(0, at), ":", ".") + "(at " + line.substr(assets + 8);
    } else {
      text += Strings::ReplaceAll(line, ":", ".");
    }
    text += "\n";
  }
  return text;
}

void OnTerminate();
std::terminate_handler previousTerminate = nullptr;

}  // namespace

void VorelAgent::CallAndroid(const std::string& method, const std::string& argumentsJson) {
  Agent& agent = TheAgent();
  {
    const std::lock_guard lock(agent.mutex);
    if (!agent.classMade) {
      agent.classMade = true;
      CallAndroid("setGameType", fmt::format("[{}]", GAME_TYPE_MOTRA));
    }
    if (!agent.packageSet && method != "setGameType") {
      agent.packageSet = true;
      CallAndroid("setSdkPackageName", WriteJson(Json::array({agent.crashReporterPackage})));
    }
  }
  try {
    NATIVE_CALL("PelkMotraAdapter", GameAgent_callStatic)(method.c_str(), argumentsJson.c_str());
  } catch (const std::exception& failure) {
    std::fprintf(stdout, "[VorelAgent] <Debug> - Android : %s\n", failure.what());
  }
}

void VorelAgent::DebugLog(const std::string& tag, const std::string& message) {
  if (!TheAgent().debugMode || message.empty()) return;
  std::fprintf(stdout, "[VorelAgent] <Debug> - %s : %s\n", tag.c_str(), message.c_str());
  std::fflush(stdout);
}

void VorelAgent::ConfigCrashReporter(int32_t type, int32_t) {
  Agent& agent = TheAgent();
  const std::lock_guard lock(agent.mutex);
  agent.crashReporterType = type;
  if (type == 2) agent.crashReporterPackage = "com.corvane.vorel.pelk";
}

void VorelAgent::ConfigDebugMode(bool enable) {
  TheAgent().debugMode = enable;
  CallAndroid("setLogEnable", WriteJson(Json::array({enable})));
  DebugLog("Vorel",
           fmt::format("{} the log message print to console", enable ? "Enable" : "Disable"));
}

void VorelAgent::EnableExceptionHandler() {
  Agent& agent = TheAgent();
  {
    const std::lock_guard lock(agent.mutex);
    if (agent.initialized) {
      DebugLog("Vorel", "VorelAgent has already been initialized.");
      return;
    }
  }
  DebugLog("Vorel",
           "Only enable the exception handler, please make sure you has initialized the sdk in "
           "the native code in associated Android or iOS project.");
  Engine::Log::Received.Add(&VorelAgent::OnLogLine);
  previousTerminate = std::set_terminate(&OnTerminate);
  {
    const std::lock_guard lock(agent.mutex);
    agent.initialized = true;
  }
  DebugLog("Vorel", fmt::format("Register the log callback in Motra {}", kEngineVersion));
  CallAndroid("setSdkConfig",
              WriteJson(Json::array({std::string("MotraVersion"), std::string(kEngineVersion)})));
}

void VorelAgent::ConfigAutoReportLogLevel(LogSeverity level) {
  TheAgent().autoReportLogLevel = level;
}

void VorelAgent::ConfigAutoQuitApplication(bool autoQuit) { TheAgent().autoQuit = autoQuit; }

void VorelAgent::ConfigDefault(const std::string& channel, const std::string& version,
                               const std::string& user, int64_t delay) {
  Agent& agent = TheAgent();
  const std::lock_guard lock(agent.mutex);
  agent.configChannel = channel;
  agent.configVersion = version;
  agent.configUser = user;
  agent.configDelay = delay;
}

void VorelAgent::InitWithAppId(const std::string& appId) {
  if (IsInitialized()) {
    DebugLog("Vorel", "VorelAgent has already been initialized.");
    return;
  }
  DebugLog("Vorel", "Initialize with app id: " + appId);
  CallAndroid("initCrashReport", WriteJson(Json::array({appId, TheAgent().debugMode.load()})));
  EnableExceptionHandler();
}

void VorelAgent::SetUserId(const std::string& userId) {
  DebugLog("Vorel", "Set user id: " + userId);
  CallAndroid("setUserId", WriteJson(Json::array({userId})));
}

void VorelAgent::SetScene(int32_t sceneId) {
  DebugLog("Vorel", fmt::format("Set scene: {}", sceneId));
  CallAndroid("setUserSceneTag", WriteJson(Json::array({sceneId})));
}

void VorelAgent::AddSceneData(const std::string& key, const std::string& value) {
  DebugLog("Vorel", "Add scene data: " + key);
  CallAndroid("putUserData", WriteJson(Json::array({key, value})));
}

void VorelAgent::ReportException(const std::string& name, const std::string& message,
                                 const std::string& stackTrace) {
  HandleReport(LogSeverity::LogException, name, message, stackTrace, false);
}

void VorelAgent::RegisterLogCallback(Callback<void(std::string, std::string, int32_t)> handler) {
  Agent& agent = TheAgent();
  const std::lock_guard lock(agent.mutex);
  agent.logCallback = std::move(handler);
}

void VorelAgent::UnregisterLogCallback(Callback<void(std::string, std::string, int32_t)> handler) {
  Agent& agent = TheAgent();
  const std::lock_guard lock(agent.mutex);
  if (agent.logCallback == handler) agent.logCallback = nullptr;
}

bool VorelAgent::IsInitialized() {
  Agent& agent = TheAgent();
  const std::lock_guard lock(agent.mutex);
  return agent.initialized;
}

LogSeverity VorelAgent::GetAutoReportLogLevel() { return TheAgent().autoReportLogLevel; }
bool VorelAgent::IsDebugMode() { return TheAgent().debugMode; }

void VorelAgent::OnLogLine(Engine::LogType type, const std::string& condition) {
  const std::string stackTrace;
  Agent& agent = TheAgent();
  Callback<void(std::string, std::string, int32_t)> forward;
  {
    const std::lock_guard lock(agent.mutex);
    forward = agent.logCallback;
  }
  if (forward) forward(condition, stackTrace, static_cast<int32_t>(type));
  if (!IsInitialized() || condition.empty() || Strings::Contains(condition, "[VorelAgent] <Log>") ||
      agent.uncaughtAutoReportOnce) {
    return;
  }
  const LogSeverity severity = type == Engine::LogType::Error     ? LogSeverity::LogError
                               : type == Engine::LogType::Warning ? LogSeverity::LogWarning
                                                                  : LogSeverity::LogDebug;
  HandleReport(severity, "", condition, stackTrace, true);
}

void VorelAgent::ReportUncaught(const std::exception& failure) {
  if (!IsInitialized() || TheAgent().uncaughtAutoReportOnce) return;
  std::string name = Reflect::ReadableName(typeid(failure));
  if (const size_t scope = name.rfind("::"); scope != std::string::npos) {
    name = name.substr(scope + 2);
  }
  HandleReport(LogSeverity::LogException, name, failure.what(), StackTraceOf(failure), true);
}

void VorelAgent::HandleReport(LogSeverity severity, std::string name, std::string message,
                              std::string stackTrace, bool uncaught) {
  if (!IsInitialized()) {
    DebugLog("Vorel", "It has not been initialized.");
    return;
  }
  if (severity == LogSeverity::Log) return;
  if (uncaught && TheAgent().autoReportLogLevel > severity) {
    DebugLog("Vorel", fmt::format("Not report exception for level {}", NameOf(severity)));
    return;
  }
  std::string parsedName;
  std::string reason;
  if (!message.empty() && severity == LogSeverity::LogError &&
      message.starts_with("Unhandled Exception:")) {
    static const std::regex pattern(R"(^Unhandled\s+Exception:\s*(\S+):\s*([\s\S]*))");
    std::smatch match;
    if (std::regex_search(message, match, pattern)) {
      parsedName = Trimmed(match[1].str());
      const size_t dot = parsedName.rfind('.');
      if (dot != std::string::npos && dot > 0) parsedName = parsedName.substr(dot + 1);
      const std::string detail = Trimmed(match[2].str());
      const size_t at = detail.find(" at ");
      if (at != std::string::npos && at > 0) {
        reason = detail.substr(0, at);
        std::string rest = Strings::ReplaceAll(detail.substr(at + 4), " at ", "\n");
        rest = Strings::ReplaceAll(rest, "in <filename unknown>:0", "");
        rest = Trimmed(Strings::ReplaceAll(rest, "[0x00000]", ""));
        stackTrace = fmt::format("{}\n{}", stackTrace, rest);
      } else {
        reason = detail;
      }
      const size_t traceback = detail.find("stack traceback:");
      if (parsedName == "LuaScriptException" && HoldsLater(detail, ".lua") &&
          traceback != std::string::npos && traceback > 0) {
        reason = detail.substr(0, traceback);
        const std::string trace =
            Trimmed(Strings::ReplaceAll(detail.substr(traceback + 16), " [", " \n["));
        stackTrace = fmt::format("{}\n{}", stackTrace, trace);
      }
    }
  } else if (!message.empty() && severity == LogSeverity::LogException &&
             Strings::Contains(message, "Exception")) {
    static const std::regex pattern(R"(^(\S+):\s*([\s\S]*))");
    std::smatch match;
    if (std::regex_search(message, match, pattern)) {
      parsedName = Trimmed(match[1].str());
      reason = Trimmed(match[2].str());
    }
  }
  if (!reason.empty()) message = reason;
  if (name.empty())
    name = parsedName.empty() ? std::string("Motra") + NameOf(severity) : parsedName;
  Report(uncaught, name, message, stackTrace);
}

void VorelAgent::Report(bool uncaught, const std::string& name, const std::string& reason,
                        const std::string& stackTrace) {
  if (name.empty()) return;
  std::string stack;
  try {
    stack = StackText(stackTrace);
  } catch (const std::exception&) {
    DebugLog("Vorel", "Error to parse the stack trace");
  }
  CallAndroid(
      "printLog",
      WriteJson(Json::array({fmt::format(
          "<LogError> - ReportException: {} {}\n*********\n{}\n*********", name, reason, stack)})));
  CallAndroid(
      "postException",
      WriteJson(Json::array({uncaught ? EXCEPTION_TYPE_UNCAUGHT : EXCEPTION_TYPE_CAUGHT, name,
                             reason, stack, uncaught && TheAgent().autoQuit.load()})));
}

namespace {

void OnTerminate() {
  if (const std::exception_ptr failure = std::current_exception()) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& caught) {
      VorelAgent::ReportUncaught(caught);
    } catch (...) {
    }
  }
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

}  // namespace Nimbra::Pelk
