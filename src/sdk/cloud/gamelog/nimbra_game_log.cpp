/*
 * Hands log lines, settings and file removal to the native core library and keeps no settings of
 * its own: levels travel as the enumerator's number, texts as C strings.
 */
#include "sdk/cloud/gamelog/nimbra_game_log.h"

#include "base/native_library.h"
#include "nimbracore/nimbracore_entries.h"

namespace Nimbra {

Ref<NimbraGameLog> NimbraGameLog::get_Instance() {
  static const Ref<NimbraGameLog> instance = New<NimbraGameLog>();
  return instance;
}

void NimbraGameLog::Init() { NATIVE_CALL("nimbracore", nimbra_log_init)(); }

void NimbraGameLog::SetLogLevel(ALogPriority logLevel) {
  NATIVE_CALL("nimbracore", nimbra_log_set_loglevel)(static_cast<std::int32_t>(logLevel));
}

// The level is asked of the library, not remembered here, and comes back as a plain number to be
// cast to ALogPriority for a comparison.
std::int32_t NimbraGameLog::GetLogLevel() {
  return NATIVE_CALL("nimbracore", nimbra_log_get_loglevel)();
}

void NimbraGameLog::SetOption(const std::string& key, std::int32_t value) {
  NATIVE_CALL("nimbracore", nimbra_log_set_option_int)(key.c_str(), value);
}

// Both texts go without a length, so the library sees each of them up to its first zero byte.
void NimbraGameLog::SetOption(const std::string& key, const std::string& value) {
  NATIVE_CALL("nimbracore", nimbra_log_set_option_str)(key.c_str(), value.c_str());
}

void NimbraGameLog::Log(ALogPriority pri, const std::string& log, const std::string& file,
                        std::int32_t line, const std::string& function, const std::string& tag) {
  NATIVE_CALL("nimbracore", nimbra_log_logx)(static_cast<std::int32_t>(pri), log.c_str(),
                                             file.c_str(), line, function.c_str(), tag.c_str());
}

std::int32_t NimbraGameLog::RemoveLogFile(std::int32_t hoursAgo, std::int32_t logFileNumLimit) {
  return NATIVE_CALL("nimbracore", nimbra_log_remove_logfile)(hoursAgo, logFileNumLimit);
}

}  // namespace Nimbra
