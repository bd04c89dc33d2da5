#pragma once

#include <cstdio>
#include <string>

#include "base/error.h"

/// What a program started by a test printed, with its exit status as `pclose` gives it. For the
/// tests that start farm-drive as a process of its own.
struct DriveRun {
  int status;
  std::string output;
};

/// Runs `command` through the shell (the tests build it from their own paths) and collects its
/// output; "2>&1" in the command takes its errors too.
inline DriveRun RunCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw FileError("cannot start " + command);
  DriveRun run{};
  char buffer[4096];
  for (size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  run.status = pclose(pipe);
  return run;
}
