/*
 * Each call checks its priority against one shared atomic level and, when it passes, hands the
 * text to the engine's log. At Warning (2), TInfo is dropped (2 <= 1 fails) and TError is printed
 * (2 <= 3).
 */
#include "sdk/report/t_log.h"

#include "engine/log.h"

namespace Rqm {

TLogPriority TLog::get_tLevel() { return level_.load(); }
void TLog::set_tLevel(TLogPriority level) { level_.store(level); }

void TLog::TDebug(const std::string& message) {
  if (level_.load() <= TLogPriority::Debug) Engine::Log::Info(message);
}
void TLog::TInfo(const std::string& message) {
  if (level_.load() <= TLogPriority::Info) Engine::Log::Info(message);
}
void TLog::TWarning(const std::string& message) {
  if (level_.load() <= TLogPriority::Warning) Engine::Log::Warning(message);
}
void TLog::TError(const std::string& message) {
  if (level_.load() <= TLogPriority::Error) Engine::Log::Error(message);
}
// Shares Error's threshold, so None (4) silences it too.
void TLog::TException(const std::string& message) {
  if (level_.load() <= TLogPriority::Error) Engine::Log::Error(message);
}

}  // namespace Rqm
