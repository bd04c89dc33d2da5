// farm-pack bundle, run as the build runs it; the engine's tests open what it makes.

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "base/files.h"
#include "base/json.h"
#include "support/temp_folder.h"

namespace {

int Bundle(const std::string& arguments) {
  const std::string command = fmt::format("'{}/bin/farm-pack' bundle {} > /dev/null 2>&1",
                                          Files::InstallFolder(), arguments);
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PackBundle, MakesTheSameBundlesEachTimeAndAManifestOfThem) {
  TempFolder temp;
  Files::WriteAtomically(temp / "src/Module/lua/core.lua.txt", "return 1");
  Files::WriteAtomically(temp / "src/Module/lua/bundle.json", R"({"dependencies": ["art"]})");
  Files::WriteAtomically(temp / "src/Other/art/a.svg", "<svg/>");
  ASSERT_EQ(Bundle(fmt::format("--from {} --to {}", temp / "src", temp / "one")), 0);
  ASSERT_EQ(Bundle(fmt::format("--from {} --to {}", temp / "src", temp / "two")), 0);
  for (const char* file : {"Module/lua", "Other/art", "Module/Android"}) {
    EXPECT_EQ(Files::ReadText(temp / ("one/" + std::string(file))),
              Files::ReadText(temp / ("two/" + std::string(file))))
        << file;
  }
  int error = 0;
  zip_t* lua = zip_open((temp / "one/Module/lua").c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(lua, nullptr);
  // The dependency list is not an asset of the bundle.
  EXPECT_EQ(zip_get_num_entries(lua, 0), 1);
  EXPECT_GE(zip_name_locate(lua, "core.lua.txt", 0), 0);
  zip_discard(lua);
  zip_t* manifest = zip_open((temp / "one/Module/Android").c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(manifest, nullptr);
  zip_file_t* entry = zip_fopen(manifest, "AssetBundleManifest.json", 0);
  ASSERT_NE(entry, nullptr);
  std::string text(4096, '\0');
  text.resize(zip_fread(entry, text.data(), text.size()));
  zip_fclose(entry);
  zip_discard(manifest);
  const Json bundles = ParseJson(text)["bundles"];
  EXPECT_EQ(bundles["lua"]["dependencies"], Json::array({"art"}));
  EXPECT_EQ(bundles["art"]["kind"], "Other");
}

TEST(PackBundle, RefusesWhatNoBundleCanHold) {
  TempFolder temp;
  Files::WriteAtomically(temp / "twice/Module/a/x.txt", "x");
  Files::WriteAtomically(temp / "twice/Hero/a/y.txt", "y");
  Files::WriteAtomically(temp / "self/Module/a/bundle.json", R"({"dependencies": ["a"]})");
  Files::WriteAtomically(temp / "named/Module/Android/x.txt", "x");
  Files::WriteAtomically(temp / "bad/Module/a/bundle.json", R"({"dependencies": "b"})");
  Files::WriteAtomically(temp / "link/Module/a/x.txt", "x");
  Files::WriteAtomically(temp / "secret.txt", "secret");
  std::filesystem::create_symlink(temp / "secret.txt", temp / "link/Module/a/y.txt");
  for (const char* source : {"twice", "self", "named", "bad", "link", "missing"}) {
    EXPECT_NE(Bundle(fmt::format("--from {} --to {}", temp / source, temp / "out")), 0) << source;
  }
}

}  // namespace
