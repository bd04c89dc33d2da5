#pragma once

#include <functional>
#include <string>
#include <vector>

#include "reflect/annotations.h"

/// Puts the client together and runs it: the deployment file, the folders, the native libraries'
/// view of the process, the back end, and the frames from the splash scene on until the player
/// quits. Main thread.
namespace Client {

struct HOST_ONLY Options {
  std::string deploymentFile;
  std::string dataFolder;
  bool headless = false;
  /// Run this many seconds of frames, then end; headless, save a screenshot to `screenshot` when
  /// one is named.
  double seconds = 0;
  std::string screenshot;
  /// When set, the run ends as soon as it is true, and any other end before that (running out of
  /// `seconds`, a closed window, a quit signal) is a failure.
  std::function<bool()> until;
  /// Prints "first-frame" once the first frame is shown and, when `until` comes true,
  /// "game-shown frames-after-splash=N peak-rss-kb=K", each as one line on the standard output.
  bool timings = false;
  /// Prints "buttons: path@x,y | ..." whenever the buttons that can be pressed change, for a
  /// program that clicks the client from outside.
  bool printButtons = false;
  /// Headless only: presses the buttons of these names as they come up, the one on top first, as
  /// a player would; for runs that must reach the game without anybody at the screen.
  std::vector<std::string> press;
};

/// Everything before the first frame; throws `FormatError` for a deployment file that is
/// missing an entry or malformed, naming it. Without a deployment file (the test driver's choice)
/// nothing that needs a setting works.
void Prepare(const Options& options);

/// The scene the client starts with.
inline constexpr const char* kFirstScene = "Splash";

/// Runs until the player quits, the window closes, SIGINT or SIGTERM arrives or the run's own end
/// comes; the application quits then, before anything is torn down. Gives the process's exit code.
int Run(const Options& options);

}  // namespace Client
