/*
 * Carries log lines and C++ failures to the crash-report agent in the PelkMotraAdapter native
 * library. Log lines, explicit ReportException calls and the terminate handler meet in
 * HandleReport, which filters them and settles name and message; Report then tidies the stack and
 * sends it through CallAndroid. Reports are dropped until InitWithAppId has run, or
 * EnableExceptionHandler alone where native code has started the agent. The settings share one
 * lock, which nested calls take again on the same thread, so it has to be re-entrant.
 */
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

// Drops blank lines, collection and agent frames and constructors, turns colons into dots and
// shortens asset paths. "Foo:Bar() (at C:/proj/Assets/Foo.cs:12)" becomes "Foo.Bar() (at
// Foo.cs:12)". An empty trace gives "Empty".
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
    // Searched in lower case but cut from the original line; lowering ASCII letters keeps the
    // length, so the positions agree.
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

// Takes a method name and its arguments as a JSON array. The first call, whichever it is, sends
// the game type and the package name ahead of itself. A native failure is only printed, so callers
// cannot tell that a call was lost.
void VorelAgent::CallAndroid(const std::string& method, const std::string& argumentsJson) {
  {
    // The first-call setup runs under the lock, so another thread cannot get its own call in ahead
    // of it. The caller's own native call is made after this block.
    const std::lock_guard lock(mutex);
    if (_gameAgentClass.empty()) _gameAgentClass = GAME_AGENT_CLASS;
    if (!hasSetGameType) {
      // Set before the nested call, which would otherwise come back here without end.
      hasSetGameType = true;
      CallAndroid("setGameType", fmt::format("[{}]", GAME_TYPE_MOTRA));
    }
    // The test on the method keeps the nested setGameType from sending the package name first.
    // When initCrashReport is the first call, the agent receives setGameType, setSdkPackageName
    // and then initCrashReport.
    if (!_configCrashReporterPackage && method != "setGameType") {
      _configCrashReporterPackage = true;
      CallAndroid("setSdkPackageName", WriteJson(Json::array({_crashReporterPackage})));
    }
  }
  try {
    NATIVE_CALL("PelkMotraAdapter", GameAgent_callStatic)(method.c_str(), argumentsJson.c_str());
  } catch (const std::exception& failure) {
    std::fprintf(stdout, "[VorelAgent] <Debug> - Android : %s\n", failure.what());
  }
}

void VorelAgent::DebugLog(const std::string& tag, const std::string& message) {
  {
    const std::lock_guard lock(mutex);
    if (!_debugMode || message.empty()) return;
  }
  // Written to stdout and not to the engine's log, which OnLogLine listens to, so these lines do
  // not come back as reports.
  std::fprintf(stdout, "[VorelAgent] <Debug> - %s : %s\n", tag.c_str(), message.c_str());
  std::fflush(stdout);
}

// Only type 2 changes the package name. The name is sent once, ahead of the first native call, so
// this has to run before ConfigDebugMode, InitWithAppId or any other function that makes one.
void VorelAgent::ConfigCrashReporter(int32_t type, int32_t) {
  const std::lock_guard lock(mutex);
  _crashReporterType = type;
  if (type == 2) _crashReporterPackage = "com.corvane.vorel.pelk";
}

void VorelAgent::ConfigDebugMode(bool enable) {
  {
    const std::lock_guard lock(mutex);
    _debugMode = enable;
  }
  CallAndroid("setLogEnable", WriteJson(Json::array({enable})));
  DebugLog("Vorel",
           fmt::format("{} the log message print to console", enable ? "Enable" : "Disable"));
}

void VorelAgent::EnableExceptionHandler() {
  {
    const std::lock_guard lock(mutex);
    if (_isInitialized) {
      DebugLog("Vorel", "VorelAgent has already been initialized.");
      return;
    }
  }
  DebugLog("Vorel",
           "Only enable the exception handler, please make sure you has initialized the sdk in "
           "the native code in associated Android or iOS project.");
  // The listener is added before the initialized flag is set; a line logged in between reaches the
  // registered callback but is not reported.
  Engine::Log::Received.Add(&VorelAgent::OnLogLine);
  // Keeps the handler that was there before, so that OnTerminate can pass control on to it.
  previousTerminate = std::set_terminate(&OnTerminate);
  {
    const std::lock_guard lock(mutex);
    _isInitialized = true;
  }
  DebugLog("Vorel", fmt::format("Register the log callback in Motra {}", kEngineVersion));
  CallAndroid("setSdkConfig",
              WriteJson(Json::array({std::string("MotraVersion"), std::string(kEngineVersion)})));
}

void VorelAgent::ConfigAutoReportLogLevel(LogSeverity level) {
  const std::lock_guard lock(mutex);
  _autoReportLogLevel = level;
}

void VorelAgent::ConfigAutoQuitApplication(bool autoQuit) {
  const std::lock_guard lock(mutex);
  _autoQuitApplicationAfterReport = autoQuit;
}

void VorelAgent::ConfigDefault(const std::string& channel, const std::string& version,
                               const std::string& user, int64_t delay) {
  const std::lock_guard lock(mutex);
  _configChannel = channel;
  _configVersion = version;
  _configUser = user;
  _configDelayTime = delay;
}

// The native agent is started before the hooks are installed, so it is there when they send their
// first report. Debug mode is read at this moment, so ConfigDebugMode must come earlier to be part
// of the start.
void VorelAgent::InitWithAppId(const std::string& appId) {
  if (IsInitialized()) {
    DebugLog("Vorel", "VorelAgent has already been initialized.");
    return;
  }
  DebugLog("Vorel", "Initialize with app id: " + appId);
  CallAndroid("initCrashReport", WriteJson(Json::array({appId, IsDebugMode()})));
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
  // Only the key is printed to the console; the value goes to the native agent alone.
  DebugLog("Vorel", "Add scene data: " + key);
  CallAndroid("putUserData", WriteJson(Json::array({key, value})));
}

// Counts as a caught failure, so neither the report level nor the automatic quit applies to it.
void VorelAgent::ReportException(const std::string& name, const std::string& message,
                                 const std::string& stackTrace) {
  HandleReport(LogSeverity::LogException, name, message, stackTrace, false);
}

void VorelAgent::ReportException(const std::exception_ptr& e, const std::string& message) {
  if (!e) return;
  try {
    // Rethrowing is the way to reach the object behind the pointer. Anything not derived from
    // std::exception is dropped, as it offers no text to report.
    std::rethrow_exception(e);
  } catch (const std::exception& failure) {
    ReportFailure(failure, message, false);
  } catch (...) {
  }
}

void VorelAgent::RegisterLogCallback(LogHandler handler) {
  const std::lock_guard lock(mutex);
  _LogCallbackEventHandler = std::move(handler);
}

void VorelAgent::UnregisterLogCallback(LogHandler handler) {
  const std::lock_guard lock(mutex);
  // Clears the callback only when it is the registered one, so a late call does not remove
  // somebody else's.
  if (_LogCallbackEventHandler == handler) _LogCallbackEventHandler = nullptr;
}

void VorelAgent::SetLogCallbackExtrasHandler(ExtrasHandler handler) {
  const std::lock_guard lock(mutex);
  _LogCallbackExtrasHandler = std::move(handler);
}

bool VorelAgent::IsInitialized() {
  const std::lock_guard lock(mutex);
  return _isInitialized;
}

LogSeverity VorelAgent::GetAutoReportLogLevel() {
  const std::lock_guard lock(mutex);
  return _autoReportLogLevel;
}

bool VorelAgent::IsDebugMode() {
  const std::lock_guard lock(mutex);
  return _debugMode;
}

// Engine log lines come without a stack trace, so a report from here carries "Empty" unless
// HandleReport finds frames in the message.
void VorelAgent::OnLogLine(Engine::LogType type, const std::string& condition) {
  const std::string stackTrace;
  LogHandler forward;
  bool once = false;
  {
    const std::lock_guard lock(mutex);
    // Copied under the lock and called after it is released, so a slow callback does not hold up
    // other threads.
    forward = _LogCallbackEventHandler;
    once = _uncaughtAutoReportOnce;
  }
  if (forward) forward(condition, stackTrace, static_cast<int32_t>(type));
  // The callback has already had the line by now, so it also sees lines that are not reported,
  // such as empty ones.
  if (!IsInitialized() || condition.empty() || Strings::Contains(condition, "[VorelAgent] <Log>") ||
      once) {
    return;
  }
  // Types other than error and warning count as LogDebug, and the level test in HandleReport
  // decides whether they go out.
  const LogSeverity severity = type == Engine::LogType::Error     ? LogSeverity::LogError
                               : type == Engine::LogType::Warning ? LogSeverity::LogWarning
                                                                  : LogSeverity::LogDebug;
  HandleReport(severity, "", condition, stackTrace, true);
}

void VorelAgent::ReportUncaught(const std::exception& failure) {
  {
    const std::lock_guard lock(mutex);
    if (_uncaughtAutoReportOnce) return;
  }
  ReportFailure(failure, "", true);
}

void VorelAgent::ReportFailure(const std::exception& failure, const std::string& message,
                               bool uncaught) {
  if (!IsInitialized()) return;
  std::string name = Reflect::ReadableName(typeid(failure));
  // Keeps what follows the last scope mark: Base::FormatError is reported as FormatError.
  if (const size_t scope = name.rfind("::"); scope != std::string::npos) {
    name = name.substr(scope + 2);
  }
  std::string reason = failure.what();
  // "disk full" with the message "while saving" becomes "disk full", a line break and "***while
  // saving".
  if (!message.empty()) reason = fmt::format("{}\n***{}", reason, message);
  HandleReport(LogSeverity::LogException, name, reason, StackTraceOf(failure), uncaught);
}

// A name given by the caller wins over one parsed from the message, but a parsed reason replaces
// the message in either case.
void VorelAgent::HandleReport(LogSeverity severity, std::string name, std::string message,
                              std::string stackTrace, bool uncaught) {
  if (!IsInitialized()) {
    DebugLog("Vorel", "It has not been initialized.");
    return;
  }
  if (severity == LogSeverity::Log) return;
  // The level holds back uncaught reports only, and a severity equal to it passes.
  if (uncaught && GetAutoReportLogLevel() > severity) {
    DebugLog("Vorel", fmt::format("Not report exception for level {}", NameOf(severity)));
    return;
  }
  std::string parsedName;
  std::string reason;
  if (!message.empty() && severity == LogSeverity::LogError &&
      message.starts_with("Unhandled Exception:")) {
    // "Unhandled Exception: System.IO.IOException: disk full at A.B() at C.D()" gives the name
    // IOException, the reason "disk full" and the stack lines A.B() and C.D().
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
      // Looks at the whole detail again, so for a Lua failure the reason becomes all the text
      // before the traceback, whatever the step above chose. The 16 skipped below is the length of
      // "stack traceback:", and each " [" then starts a new line.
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
    // Here the name keeps its dots: "Foo.BarException: no value" gives Foo.BarException and "no
    // value".
    static const std::regex pattern(R"(^(\S+):\s*([\s\S]*))");
    std::smatch match;
    if (std::regex_search(message, match, pattern)) {
      parsedName = Trimmed(match[1].str());
      reason = Trimmed(match[2].str());
    }
  }
  // A message that does not fit its pattern leaves the reason empty and is reported as it came.
  if (!reason.empty()) message = reason;
  // Without a given or parsed name, a LogError line is reported as MotraLogError.
  if (name.empty())
    name = parsedName.empty() ? std::string("Motra") + NameOf(severity) : parsedName;
  Report(uncaught, name, message, stackTrace);
}

void VorelAgent::Report(bool uncaught, const std::string& name, const std::string& reason,
                        const std::string& stackTrace) {
  if (name.empty()) return;
  std::string stack;
  // If tidying fails, the report still goes out, with nothing in place of the stack.
  try {
    stack = StackText(stackTrace);
  } catch (const std::exception&) {
    DebugLog("Vorel", "Error to parse the stack trace");
  }
  bool quit = false;
  {
    const std::lock_guard lock(mutex);
    // Only an uncaught report can ask for the quit, which is left to the native side through the
    // last argument of postException.
    quit = uncaught && _autoQuitApplicationAfterReport;
  }
  CallAndroid(
      "printLog",
      WriteJson(Json::array({fmt::format(
          "<LogError> - ReportException: {} {}\n*********\n{}\n*********", name, reason, stack)})));
  CallAndroid("postException",
              WriteJson(Json::array({uncaught ? EXCEPTION_TYPE_UNCAUGHT : EXCEPTION_TYPE_CAUGHT,
                                     name, reason, stack, quit})));
}

namespace {

void OnTerminate() {
  // Empty when terminate was called without an exception in flight; nothing is reported then.
  if (const std::exception_ptr failure = std::current_exception()) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& caught) {
      VorelAgent::ReportUncaught(caught);
    } catch (...) {
    }
  }
  // Runs after the report because a terminate handler normally does not return. The abort covers a
  // handler that does return, and the case where there was none.
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

}  // namespace Nimbra::Pelk
