#include "sdk/cloud/bridge/log_manager.h"

#include <fmt/chrono.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "base/error.h"
#include "engine/log.h"

namespace Nimbra {

namespace {
Ref<ADebug::LogPluginNimbra> defaultLogger;
}  // namespace

Ref<LogManager> LogManager::get_Instance() {
  static const Ref<LogManager> instance = New<LogManager>();
  // The default plug-in comes with the manager; it registers itself, through this call again.
  static bool withDefault = false;
  if (!withDefault) {
    withDefault = true;
    defaultLogger = New<ADebug::LogPluginNimbra>();
  }
  return instance;
}

Ref<ADebug::LogPluginNimbra> ADebug::get_nimbraDefaultLogger() {
  LogManager::get_Instance();
  return defaultLogger;
}

void LogManager::Register(const Ref<ILogger>& plugin) {
  if (!plugin) throw ArgumentError("plugin instance could not be null");
  if (std::find(pluginCollection.begin(), pluginCollection.end(), plugin) ==
      pluginCollection.end()) {
    pluginCollection.push_back(plugin);
  }
}

void LogManager::Log(const std::string& message) {
  const auto plugins = pluginCollection;
  for (const Ref<ILogger>& plugin : plugins) plugin->Log(message);
}

void LogManager::LogError(const std::string& message) {
  const auto plugins = pluginCollection;
  for (const Ref<ILogger>& plugin : plugins) plugin->LogError(message);
}

void LogManager::LogException(const std::exception& exception) {
  const auto plugins = pluginCollection;
  for (const Ref<ILogger>& plugin : plugins) plugin->LogException(exception);
}

void ADebug::Log(const std::string& message) {
  if (Level <= ADebug::LogPriority::Info) LogManager::get_Instance()->Log(message);
}

void ADebug::LogEvent(const std::string& message) {
  if (Level <= ADebug::LogPriority::Event) LogManager::get_Instance()->Log(message);
}

void ADebug::LogError(const std::string& message) {
  if (Level <= ADebug::LogPriority::Error) LogManager::get_Instance()->LogError(message);
}

void ADebug::LogException(const std::exception& exception) {
  if (Level <= ADebug::LogPriority::Error) LogManager::get_Instance()->LogException(exception);
}

ADebug::LogPluginNimbra::LogPluginNimbra() : ILogger(false, true) {
  LogManager::get_Instance()->Register(RefTo<ILogger>(this));
}

std::string ADebug::LogPluginNimbra::formatMessage(const std::string& message) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return fmt::format("[{:%Y-%m-%d %H:%M:%S}:{:03}] {}", local, millis, message);
}

void ADebug::LogPluginNimbra::Log(const std::string& message) {
  Engine::Log::Info(formatMessage(message));
}

void ADebug::LogPluginNimbra::LogError(const std::string& message) {
  Engine::Log::Error(formatMessage(message));
}

void ADebug::LogPluginNimbra::LogException(const std::exception& exception) {
  Engine::Log::Failure("Nimbra", exception);
}

ADebug::LogPluginSample::LogPluginSample() : ILogger(false, false) {
  LogManager::get_Instance()->Register(RefTo<ILogger>(this));
}

void ADebug::LogPluginSample::Log(const std::string&) {
  std::puts("you need to implement this log Func");
}

void ADebug::LogPluginSample::LogError(const std::string&) {
  std::puts("you need to implement this LogError Func");
}

void ADebug::LogPluginSample::LogException(const std::exception&) {
  std::puts("you need to implement this LogException Func");
}

}  // namespace Nimbra
