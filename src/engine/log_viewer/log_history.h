#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log.h"
#include "reflect/annotations.h"

/// The engine log's latest lines, kept for the in-game log viewer. It listens from `Start` on
/// (the client starts it at once, so that the lines of the start-up are there when the viewer
/// opens) and keeps the newest `Capacity` lines. Lines come from any thread.
namespace Engine {

struct HOST_ONLY LogRecord {
  LogType type = LogType::Info;
  std::string text;
  /// Seconds since the engine started, when the line was written on the main thread; else -1.
  double time = -1;
};

class LogHistory {
 public:
  /// Begins to listen; a second call does nothing.
  static void Start();
  static void Stop();

  static int Count();
  /// The lines' texts, oldest first.
  static std::vector<std::string> Texts();
  /// How many kept lines are of the type.
  static int CountOf(LogType type);
  HOST_ONLY static std::vector<LogRecord> Records();
  static void Clear();
  /// Changes whenever a line comes or the lines are cleared.
  HOST_ONLY static std::uint64_t Revision();

  /// 1000 unless set; the oldest lines go first.
  static int Capacity();
  static void SetCapacity(int lines);
};

}  // namespace Engine
