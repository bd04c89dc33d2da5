// The main of every test program: each test starts from nothing, whatever ran before it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <exception>
#include <filesystem>

#include "base/native_library.h"
#include "support/fresh_start.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TempFolder& Folder() {
  // Removed when the program ends; a test's own process started afresh makes its own.
  static TempFolder folder;
  return folder;
}

void EmptyWorkingFolder() {
  // A test may have left it, or removed the folder it went to.
  fs::current_path(Folder().Path());
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder().Path())) {
    fs::remove_all(entry.path());
  }
}

void StartLibrariesAfresh() {
  NativeLibraries::RemoveSubstitutes();
  NativeLibraries::SetHost({});
  NativeLibraries::RestartLoaded();
}

class FreshStartListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    try {
      EmptyWorkingFolder();
      StartLibrariesAfresh();
      for (const auto& step : FreshStart::Steps()) step();
    } catch (const std::exception& failure) {
      ADD_FAILURE() << "the fresh start failed: " << failure.what();
    }
  }
};

}  // namespace

const std::string& FreshStart::WorkingFolder() { return Folder().Path(); }

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshStartListener);
  return RUN_ALL_TESTS();
}
