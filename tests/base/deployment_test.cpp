#include "base/deployment.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "support/temp_folder.h"

namespace {

const Deployment::Setting<int> kGameId("cloud.gameId");

}  // namespace

TEST(Deployment, NamesTheEntryThatStopsTheStart) {
  const TempFolder folder;
  const auto load = [&](const char* text) {
    Files::WriteAtomically(folder / "deployment.json", text);
    Deployment::Load(folder / "deployment.json");
  };
  const auto failsWith = [](const char* text) {
    return testing::ThrowsMessage<FormatError>(testing::HasSubstr(text));
  };

  EXPECT_THAT([&] { load(R"({"cloud": 1})"); }, failsWith("\"cloud.gameId\" is missing"));
  EXPECT_THAT([&] { load(R"({"cloud": {"gameId": 4294967296}})"); },
              failsWith("\"cloud.gameId\" is malformed"));
  load(R"({"cloud": {"gameId": 7}})");
  EXPECT_EQ(*kGameId, 7);
}
