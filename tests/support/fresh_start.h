#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// Every test of a program starts from what a new process has: the program's main runs these
/// steps before each test. On its own it runs the test in the program's working folder, emptied,
/// with every native library from its own file, told of no host, and started again; a fixture
/// adds what its part of the shell keeps for the whole process.
namespace FreshStart {

inline std::vector<std::function<void()>>& Steps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}

/// Adds a step, run before each test after those added earlier. Call it during static
/// initialisation: `inline const bool registered = FreshStart::Add([] { ... });`.
inline bool Add(std::function<void()> step) {
  Steps().push_back(std::move(step));
  return true;
}

/// The folder that each test starts in, empty; the same for the whole program.
const std::string& WorkingFolder();

}  // namespace FreshStart
