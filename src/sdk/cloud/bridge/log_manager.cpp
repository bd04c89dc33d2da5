#include "sdk/cloud/bridge/log_manager.h"

#include <fmt/chrono.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "base/error.h"
#include "engine/log.h"

namespace Nimbra {

Ref<LogManager> LogManager::get_Instance() {
  static const Ref<LogManager> instance = [] {
    const Ref<LogManager> made = New<LogManager>();
    made->Register(New<LogPluginNimbra>());
    return made;
  }();
  return instance;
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

std::string LogPluginNimbra::formatMessage(const std::string& message) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return fmt::format("[{:%Y-%m-%d %H:%M:%S}:{:03}] {}", local, millis, message);
}

void LogPluginNimbra::Log(const std::string& message) { Engine::Log::Info(formatMessage(message)); }

void LogPluginNimbra::LogError(const std::string& message) {
  Engine::Log::Error(formatMessage(message));
}

void LogPluginNimbra::LogException(const std::exception& exception) {
  Engine::Log::Failure("Nimbra", exception);
}

}  // namespace Nimbra
