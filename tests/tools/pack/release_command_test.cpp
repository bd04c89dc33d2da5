// farm-pack release, run as the build runs it.

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <sys/wait.h>

#include <cstdlib>

#include "base/files.h"
#include "base/json.h"
#include "support/temp_folder.h"

namespace {

int Pack(const std::string& arguments) {
  const std::string command = fmt::format("'{}/bin/farm-pack' release {} > /dev/null 2>&1",
                                          Files::InstallFolder(), arguments);
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadEntry(zip_t* archive, const char* name) {
  zip_file_t* file = zip_fopen(archive, name, 0);
  if (!file) return "<missing>";
  std::string content(1 << 16, '\0');
  const zip_int64_t count = zip_fread(file, content.data(), content.size());
  zip_fclose(file);
  content.resize(count < 0 ? 0 : count);
  return content;
}

TEST(PackRelease, ListsEveryFileAndShipsTheSameListInTheFirstArchive) {
  TempFolder temp;
  Files::WriteAtomically(temp / "content/AssetsData/Config/a.json", "{}");
  Files::WriteAtomically(temp / "content/AssetsData/b.txt", "bee");
  ASSERT_EQ(Pack(fmt::format("--from {} --to {} --version 1.2.3 --first-archive {}",
                             temp / "content", temp / "release", temp / "first.zip")),
            0);

  const std::string list = Files::ReadText(temp / "release/filelist.json");
  const Json document = ParseJson(list);
  EXPECT_EQ(document["version"], "1.2.3.1");
  ASSERT_EQ(document["files"].size(), 2u);
  EXPECT_EQ(document["files"][0]["path"], "AssetsData/Config/a.json");
  EXPECT_EQ(document["files"][1]["size"], 3);
  // SHA-256 of "bee".
  EXPECT_EQ(document["files"][1]["sha256"],
            "62cb81b5904a262ffaeed02abef36bfc540b09f964b8b0b636662f77ffce6714");
  EXPECT_EQ(Files::ReadText(temp / "release/AssetsData/b.txt"), "bee");

  int error = 0;
  zip_t* archive = zip_open((temp / "first.zip").c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(ReadEntry(archive, "filelist.json"), list);
  EXPECT_EQ(ReadEntry(archive, "AssetsData/b.txt"), "bee");
  zip_discard(archive);
}

TEST(PackRelease, RefusesWhatNoReleaseCanHold) {
  TempFolder temp;
  Files::WriteAtomically(temp / "content/a.txt", "a");
  EXPECT_NE(
      Pack(fmt::format("--from {} --to {} --version 1.x.3", temp / "content", temp / "release")),
      0);
  EXPECT_NE(Pack(fmt::format("--from {} --to {} --version 1.0.0", temp / "content",
                             temp / "content/out")),
            0);
  Files::WriteAtomically(temp / "content/filelist.json", "{}");
  EXPECT_NE(
      Pack(fmt::format("--from {} --to {} --version 1.0.0", temp / "content", temp / "release")),
      0);
  EXPECT_FALSE(Files::Exists(temp / "release/filelist.json"));
}

}  // namespace
