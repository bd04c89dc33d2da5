#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/error.h"
#include "base/files.h"
#include "core/desktop/detached_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The stand-in's note, once it has run in the working directory, or "" after five seconds.
std::string AwaitNote() {
  // At most 500 waits of 10 milliseconds. An empty note means the file exists but its text has not
  // arrived yet, so the wait goes on.
  for (int i = 0; i < 500; ++i) {
    if (Files::Exists("micro_client_ran.txt")) {
      const std::string note = Files::ReadText("micro_client_ran.txt");
      if (!note.empty()) return note;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "";
}

class DetachedProcessTest : public testing::Test {
 protected:
  // The note and the file "split" have relative names, so the working directory must be the fresh
  // folder.
  void SetUp() override { fs::current_path(folder.Path()); }

  TempFolder folder;
};

TEST_F(DetachedProcessTest, AProgramWhoseNameAShellWouldSplitRunsAloneAndWithoutArguments) {
  const std::string program = folder / "micro client; touch split";
  fs::copy_file(FARM_MICRO_CLIENT_STAND_IN, program);
  DetachedProcess::Start(program);
  EXPECT_EQ(AwaitNote(), "arguments 0\n");
  EXPECT_FALSE(Files::Exists("split")) << "a shell read the program's name";
}

TEST_F(DetachedProcessTest, AFileThatCannotRunIsAnErrorThatNamesIt) {
  const std::string notes = folder / "notes.txt";
  Files::WriteAtomically(notes, "not a program");
  try {
    DetachedProcess::Start(notes);
    FAIL() << "a text file started";
  } catch (const FileError& failure) {
    EXPECT_NE(std::string(failure.what()).find(notes), std::string::npos) << failure.what();
  }
  EXPECT_THROW(DetachedProcess::Start(folder / "missing"), FileError);
}

}  // namespace
