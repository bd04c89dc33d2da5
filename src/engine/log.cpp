/*
 * Prints each log line to stderr and then hands it to the listeners of `Received` on the calling
 * thread. The public methods all end in `Write`; a mutex keeps lines of different threads apart on
 * stderr, and a flag for each thread keeps a listener's own lines from being delivered again.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>

#include "base/error.h"
#include "base/scope_exit.h"

namespace Engine {
namespace {

std::mutex& StderrMutex() {
  static std::mutex& mutex = *new std::mutex;
  return mutex;
}

void ToStderr(const char* prefix, const std::string& message) {
  // Held for the one print only, so listeners run without this lock.
  const std::lock_guard lock(StderrMutex());
  std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

const char* PrefixOf(LogType type) {
  switch (type) {
    case LogType::Info:
      return "[info] ";
    case LogType::Warning:
      return "[warning] ";
    case LogType::Error:
      return "[error] ";
  }
  return "";
}

// Separate for each thread, so a delivery on one does not hold back the lines of another.
thread_local bool delivering = false;

}  // namespace

void Log::Info(const std::string& message) { Write(LogType::Info, message); }
void Log::Warning(const std::string& message) { Write(LogType::Warning, message); }
void Log::Error(const std::string& message) { Write(LogType::Error, message); }

void Log::Failure(const std::string& where, const std::exception& failure) {
  std::string line = where + ": " + failure.what();
  const std::string trace = StackTraceOf(failure);
  if (!trace.empty()) line += "\n" + trace;
  Error(line);
}

void Log::Write(LogType type, const std::string& message) {
  ToStderr(PrefixOf(type), message);
  if (delivering) return;
  delivering = true;
  // Clears the flag however the delivery ends; left set, it would cut this thread's later lines
  // off from the listeners.
  const ScopeExit done([] { delivering = false; });
  try {
    Received(type, message);
  } catch (const std::exception& failure) {
    ToStderr("[error] a log listener failed: ", failure.what());
  }
}

}  // namespace Engine
