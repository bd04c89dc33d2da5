#include "base/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "support/temp_folder.h"

using namespace std::string_literals;

TEST(Files, AFailedWriteLeavesTheOldFileAndNothingElse) {
  const TempFolder folder;
  const std::string path = folder / "new/settings.json";
  Files::WriteAtomically(path, "old");

  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit tiny{8, limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &tiny);
  EXPECT_THROW(Files::WriteAtomically(path, std::string(100, 'x')), FileError);
  setrlimit(RLIMIT_FSIZE, &limit);

  EXPECT_EQ(Files::ReadText(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "new"), {}), 1);
}

TEST(Files, SettingAsideNeverOverwritesAnEarlierCopy) {
  const TempFolder folder;
  Files::WriteAtomically(folder / "a", "first");
  const std::string first = Files::SetAside(folder / "a");
  Files::WriteAtomically(folder / "a", "second");
  EXPECT_EQ(Files::ReadText(Files::SetAside(folder / "a")), "second");
  EXPECT_EQ(Files::ReadText(first), "first");
}

TEST(Files, PathsCannotLeaveTheirFolder) {
  for (const std::string& path :
       {""s, "."s, ".."s, "../a"s, "a/../../b"s, "/etc/passwd"s, "a\\b"s, "a\0b"s}) {
    EXPECT_THROW(Files::JoinInside("root", path), FileError) << path;
  }
  EXPECT_EQ(Files::JoinInside("root/", "a/..b/c"), "root/a/..b/c");
}
