#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/files.h"
#include "base/json.h"
#include "support/dev_server.h"

namespace {

constexpr const char* kConfig = "/brightacre/motra/Assets/Config/";

}  // namespace

TEST(EntryEndpoints, EachBuildsIndexNamesTheTenSampleFilesByTheirContent) {
  DevServer server;
  for (const char* build : {"WebGL/Release", "StandaloneWindows/Test2"}) {
    const auto index =
        server.Fetch(server.Url("image") + kConfig + build + "/MotraAssetUrlCfg.json?ts=5");
    ASSERT_EQ(index.status, 200) << build;
    const Json parsed = ParseJson(index.body);
    ASSERT_EQ(parsed["Configs"].size(), 10u);
    std::set<std::string> names;
    for (const Json& entry : parsed["Configs"]) {
      names.insert(entry["ConfigName"].get<std::string>());
      const auto file = server.Fetch(parsed["RootUrl"].get<std::string>() +
                                     entry["ConfigHashName"].get<std::string>());
      EXPECT_EQ(file.status, 200) << entry.dump();
      EXPECT_FALSE(file.body.empty()) << entry.dump();
    }
    EXPECT_EQ(names.size(), 10u) << "every reader gets one file";
  }
  const std::string stale =
      server.Url("image") + kConfig + "WebGL/Release/files/addon_m_0000000000000000.xml";
  EXPECT_EQ(server.Fetch(stale).status, 404) << "a name whose digest does not fit is not served";
  EXPECT_EQ(server.Fetch(server.Url("image") + kConfig + "WebGL/Beta/MotraAssetUrlCfg.json").status,
            404);
}
