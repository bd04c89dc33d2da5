#include "core/services/farm_debugger.h"

#include "engine/log.h"
#include "reflect/hotfix.h"

void FarmDebugger::Log(const std::string& message) {
  HOTFIX_STATIC(FarmDebugger, Log, message);
  Engine::Log::Info(message);
}

void FarmDebugger::LogWarning(const std::string& message) {
  HOTFIX_STATIC(FarmDebugger, LogWarning, message);
  Engine::Log::Warning(message);
}

void FarmDebugger::LogError(const std::string& message) {
  HOTFIX_STATIC(FarmDebugger, LogError, message);
  Engine::Log::Error(message);
}
