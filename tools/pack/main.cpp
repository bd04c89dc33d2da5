// farm-pack makes what the build ships and serves: one subcommand for each kind of output.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "pack/bundle_command.h"
#include "pack/release_command.h"

int main(int argc, char** argv) {
  CLI::App app("Packs the game's content for shipping and serving.");
  app.require_subcommand(1);
  AddBundleCommand(app);
  AddReleaseCommand(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& failure) {
    return app.exit(failure);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "farm-pack: %s\n", failure.what());
    return 1;
  }
  return 0;
}
