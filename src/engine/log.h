#pragma once

#include <exception>
#include <string>

#include "base/event.h"
#include "reflect/annotations.h"

/// The engine log. Any thread may write to it. Every line goes to stderr and to the listeners of
/// `Received`, which run on the writing thread. A line that a listener writes while it handles a
/// line goes to stderr only, so that a listener that logs cannot recurse without end.
namespace Engine {

enum class LogType { Info, Warning, Error };

class Log {
 public:
  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);

  /// An error line for a failure caught at `where`: its message and its stack trace.
  HOST_ONLY static void Failure(const std::string& where, const std::exception& failure);

  /// Called for each line; a failing listener is reported on stderr and ends that delivery.
  inline static Event<void(LogType, const std::string&)> Received;

 private:
  static void Write(LogType type, const std::string& message);
};

}  // namespace Engine
