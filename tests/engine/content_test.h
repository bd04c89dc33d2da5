#pragma once

#include <cstdlib>
#include <string>

#include "base/files.h"
#include "engine/assets/resources.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

/// The engine with the built-in resources of the source tree, and a scratch folder.
class ContentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine::Resources::SetRoot(Files::InstallFolder() + "/content/builtin");
  }

  /// Writes a file below the scratch folder, making its folders.
  std::string Write(const std::string& path, const std::string& content) {
    const std::string file = scratch / path;
    Files::WriteAtomically(file, content);
    return file;
  }

  /// Runs farm-pack with these arguments; its exit status.
  static int Pack(const std::string& arguments) {
    const std::string command =
        Files::InstallFolder() + "/bin/farm-pack " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
  }

  /// Whether an error line mentions `text`.
  bool ErrorMentions(const std::string& text) const {
    for (const std::string& line : Lines(Engine::LogType::Error)) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  TempFolder scratch;
};
