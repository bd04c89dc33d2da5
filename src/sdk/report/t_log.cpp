#include "sdk/report/t_log.h"

#include "engine/log.h"

namespace Rqm {

TLogPriority TLog::GetLevel() { return tLevel.load(); }
void TLog::SetLevel(TLogPriority level) { tLevel.store(level); }

void TLog::TDebug(const std::string& message) {
  if (tLevel.load() <= TLogPriority::Debug) Engine::Log::Info(message);
}
void TLog::TInfo(const std::string& message) {
  if (tLevel.load() <= TLogPriority::Info) Engine::Log::Info(message);
}
void TLog::TWarning(const std::string& message) {
  if (tLevel.load() <= TLogPriority::Warning) Engine::Log::Warning(message);
}
void TLog::TError(const std::string& message) {
  if (tLevel.load() <= TLogPriority::Error) Engine::Log::Error(message);
}
void TLog::TException(const std::string& message) {
  if (tLevel.load() <= TLogPriority::Error) Engine::Log::Error(message);
}

}  // namespace Rqm
