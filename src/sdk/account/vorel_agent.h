#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <string>

#include "base/callback.h"
#include "engine/log.h"
#include "reflect/object.h"

/// The engine side of the crash-report service: it listens to the engine log and to failures
/// that end the process, and reports errors and exceptions through the service's platform class.
/// Configured on the main thread at start; the listeners run on whichever thread logs or fails.
namespace Nimbra::Pelk {

enum class LogSeverity : int32_t {
  Log = 0,
  LogDebug = 1,
  LogInfo = 2,
  LogWarning = 3,
  LogAssert = 4,
  LogError = 5,
  LogException = 6,
};

/// The base of the agent's callbacks.
class VorelCallback : public Object {};

class VorelAgent {
 public:
  using LogHandler = Callback<void(std::string, std::string, int32_t)>;
  /// Gives extra data for a report, by name.
  using ExtrasHandler = Callback<std::map<std::string, std::string>()>;

  inline static const std::string GAME_AGENT_CLASS = "com.corvane.vorel.agent.GameAgent";
  static constexpr int32_t GAME_TYPE_MOTRA = 2;
  static constexpr int32_t EXCEPTION_TYPE_UNCAUGHT = 1;
  static constexpr int32_t EXCEPTION_TYPE_CAUGHT = 2;
  inline static const std::string _pluginVersion = "1.5.1";

  // The agent's state, for scripts to read. The host reads and writes it under `mutex`, since
  // the log listener runs on whichever thread logs.
  inline static int32_t _crashReporterType = 1;
  inline static std::string _crashReporterPackage = "com.corvane.vorel";
  inline static LogSeverity _autoReportLogLevel = LogSeverity::LogError;
  inline static bool _debugMode = false;
  inline static bool _autoQuitApplicationAfterReport = false;
  inline static bool _isInitialized = false;
  inline static bool _uncaughtAutoReportOnce = false;
  inline static bool hasSetGameType = false;
  inline static bool _configCrashReporterPackage = false;
  /// The platform class, once made: its name; "" before.
  inline static std::string _gameAgentClass;
  inline static std::string _configChannel;
  inline static std::string _configVersion;
  inline static std::string _configUser;
  inline static int64_t _configDelayTime = 0;
  inline static LogHandler _LogCallbackEventHandler;
  inline static ExtrasHandler _LogCallbackExtrasHandler;

  static void ConfigCrashReporter(int32_t type, int32_t logLevel);
  static void ConfigDebugMode(bool enable);
  static void EnableExceptionHandler();
  static void ConfigAutoReportLogLevel(LogSeverity level);
  static void ConfigAutoQuitApplication(bool autoQuit);
  static void ConfigDefault(const std::string& channel, const std::string& version,
                            const std::string& user, int64_t delay);
  static void InitWithAppId(const std::string& appId);
  static void SetUserId(const std::string& userId);
  static void SetScene(int32_t sceneId);
  static void AddSceneData(const std::string& key, const std::string& value);
  /// A caught failure, under its type's name; `message`, when given, follows its own after a
  /// line break and "***". Nothing for no failure.
  static void ReportException(const std::exception_ptr& e, const std::string& message);
  static void ReportException(const std::string& name, const std::string& message,
                              const std::string& stackTrace);
  static void RegisterLogCallback(LogHandler handler);
  static void UnregisterLogCallback(LogHandler handler);
  static void SetLogCallbackExtrasHandler(ExtrasHandler handler);

  static bool IsInitialized();
  static LogSeverity GetAutoReportLogLevel();
  static bool IsDebugMode();

  /// Handles one engine log line: reports it when its severity reaches the threshold.
  /// The engine's lines carry no trace of their own.
  HOST_ONLY static void OnLogLine(Engine::LogType type, const std::string& condition);
  /// Reports a failure that ends the process, as uncaught, under its type's name.
  HOST_ONLY static void ReportUncaught(const std::exception& failure);

 private:
  HOST_ONLY inline static std::recursive_mutex mutex;

  static void ReportFailure(const std::exception& failure, const std::string& message,
                            bool uncaught);
  static void CallAndroid(const std::string& method, const std::string& argumentsJson);
  static void DebugLog(const std::string& tag, const std::string& message);
  static void HandleReport(LogSeverity severity, std::string name, std::string message,
                           std::string stackTrace, bool uncaught);
  static void Report(bool uncaught, const std::string& name, const std::string& reason,
                     const std::string& stackTrace);
};

}  // namespace Nimbra::Pelk
