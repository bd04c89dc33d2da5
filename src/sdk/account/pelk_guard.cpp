#include "sdk/account/pelk_guard.h"

namespace Nimbra::Pelk {

void LogFailure(std::string_view prefix, const std::exception& failure) {
  PelkLog::LogError(std::string(prefix) + failure.what() + "\n" + StackTraceOf(failure));
}

}  // namespace Nimbra::Pelk
