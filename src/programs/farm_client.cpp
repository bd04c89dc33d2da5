// farm-client: the game's client.
//
//     farm-client [--deployment FILE] [--data-dir DIR] [--headless [--seconds S] [--screenshot
//     FILE]
//                 [--until-game]]
#include <malloc.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/files.h"
#include "core/app/client.h"
#include "startup/entry/core.h"

namespace {

std::string DefaultDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return std::string(data) + "/farm-client";
  }
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/farm-client";
}

}  // namespace

int main(int argc, char** argv) {
  // Every block of 128 KiB or more (a decoded picture, a picture of the splash video) gets a
  // mapping of its own, given back when it is freed. Left to itself the allocator raises that
  // limit to the largest block freed so far, after which such blocks come from the heap, and what
  // they leave there stays resident: 5 MB more at the game's first screen.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  CLI::App app("The farm game's client.");
  Client::Options options;
  options.deploymentFile = Files::InstallFolder() + "/deployment.json";
  options.dataFolder = DefaultDataFolder();
  app.add_option("--deployment", options.deploymentFile, "the deployment file");
  app.add_option("--data-dir", options.dataFolder, "where the player's data is kept");
  app.add_flag("--headless", options.headless, "run without a window or sound");
  app.add_option("--seconds", options.seconds, "end after this many seconds");
  app.add_option("--screenshot", options.screenshot, "headless: save a screenshot at the end");
  bool untilGame = false;
  app.add_flag("--until-game", untilGame,
               "end once the game's first screen is up; failing when the run ends otherwise first");
  app.add_flag("--timings", options.timings, "print when the first frame and the game are shown");
  app.add_option("--press", options.press,
                 "headless: press the buttons of these names as they come up")
      ->delimiter(',');
  app.add_flag("--print-buttons", options.printButtons,
               "print the pressable buttons and their screen points whenever they change");
  CLI11_PARSE(app, argc, argv);
  if (untilGame) options.until = &Core::GameShown;
  try {
    return Client::Run(options);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "farm-client: %s\n", failure.what());
    return 2;
  }
}
