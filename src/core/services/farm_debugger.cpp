/*
 * Writes a message's text form to the engine log at one of three levels, unless a script hooked to
 * that level handles it first.
 */
#include "core/services/farm_debugger.h"

#include "engine/log.h"
#include "reflect/hotfix.h"

void FarmDebugger::Log(const AnyText& message) {
  HOTFIX_STATIC(FarmDebugger, Log, message);
  Engine::Log::Info(message.text);
}

void FarmDebugger::LogWarning(const AnyText& message) {
  HOTFIX_STATIC(FarmDebugger, LogWarning, message);
  Engine::Log::Warning(message.text);
}

void FarmDebugger::LogError(const AnyText& message) {
  HOTFIX_STATIC(FarmDebugger, LogError, message);
  Engine::Log::Error(message.text);
}
