#pragma once

#include <string>
#include <vector>

/// What a driving script reaches as `CS.FarmDrive`: the clock of the headless back end and the
/// engine log. The `drive` table of the script is written in Lua on top of it.
class FarmDrive {
 public:
  /// Runs `frames` frames of `seconds` each.
  static void Step(int frames, double seconds);
  /// Every engine log line so far.
  static std::vector<std::string> Log();
  /// Seconds of the machine's clock, for time-outs that count real time.
  static double RealTime();
};
