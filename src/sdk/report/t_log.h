#pragma once

#include <atomic>
#include <string>

/// The reporting binding's log filter, set by the facade's log level. Any thread.
namespace Rqm {

enum class TLogPriority : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

class TLog {
 public:
  /// `tLevel`: the lowest priority that is printed; Debug at start.
  static TLogPriority get_tLevel();
  static void set_tLevel(TLogPriority level);

  static void TDebug(const std::string& message);
  static void TInfo(const std::string& message);
  static void TWarning(const std::string& message);
  static void TError(const std::string& message);
  static void TException(const std::string& message);

 private:
  inline static std::atomic<TLogPriority> level_ = TLogPriority::Debug;
};

}  // namespace Rqm
