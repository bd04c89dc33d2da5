#pragma once

#include <cstdint>
#include <exception>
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
  inline static const std::string GAME_AGENT_CLASS = "com.corvane.vorel.agent.GameAgent";
  static constexpr int32_t GAME_TYPE_MOTRA = 2;
  static constexpr int32_t EXCEPTION_TYPE_UNCAUGHT = 1;
  static constexpr int32_t EXCEPTION_TYPE_CAUGHT = 2;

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
  static void ReportException(const std::string& name, const std::string& message,
                              const std::string& stackTrace);
  static void RegisterLogCallback(Callback<void(std::string, std::string, int32_t)> handler);
  static void UnregisterLogCallback(Callback<void(std::string, std::string, int32_t)> handler);

  static bool IsInitialized();
  static LogSeverity GetAutoReportLogLevel();
  static bool IsDebugMode();

  /// Handles one engine log line: reports it when its severity reaches the threshold.
  /// The engine's lines carry no trace of their own.
  HOST_ONLY static void OnLogLine(Engine::LogType type, const std::string& condition);
  /// Reports a failure that ends the process, as uncaught, under its type's name.
  HOST_ONLY static void ReportUncaught(const std::exception& failure);

 private:
  static void CallAndroid(const std::string& method, const std::string& argumentsJson);
  static void DebugLog(const std::string& tag, const std::string& message);
  static void HandleReport(LogSeverity severity, std::string name, std::string message,
                           std::string stackTrace, bool uncaught);
  static void Report(bool uncaught, const std::string& name, const std::string& reason,
                     const std::string& stackTrace);
};

}  // namespace Nimbra::Pelk
