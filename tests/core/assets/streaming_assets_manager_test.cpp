#include "core/assets/streaming_assets_manager.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "core/assets/assets_fixture.h"

namespace {

using StreamingAssetsManagerTest = AssetsTest;

TEST_F(StreamingAssetsManagerTest, TheFirstRunCopyReplacesAnOlderArchiveWhole) {
  Files::WriteAtomically(folder / "streaming/first_source.wzq.res.png", "new");
  Files::WriteAtomically(folder / "streaming/filelist.json.png", "{}");
  Files::WriteAtomically(Data("FarmUpdateSourceSave/first_source.wzq.res"), "an older archive");
  int done = 0;
  StreamingAssetsManager::One()->CopyFirstExtractAssets2PersistentDataPath([&] { ++done; });
  EXPECT_EQ(done, 0);
  Step(5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Files::ReadText(Data("FarmUpdateSourceSave/first_source.wzq.res")), "new");
  EXPECT_EQ(Files::ReadText(Data("FarmUpdateSourceSave/filelist.json")), "{}");
  EXPECT_THAT(Lines(Engine::LogType::Info),
              testing::IsSupersetOf({"first_source Done", "filelist Done"}));
  EXPECT_EQ(StreamingAssetsManager::One()->GetStreamingAssetsPath(), folder / "streaming/");
}

TEST_F(StreamingAssetsManagerTest, AFailedCopyLeavesNoArchiveAndIsNotReportedAsDone) {
  Files::WriteAtomically(Data("FarmUpdateSourceSave/first_source.wzq.res"), "an older archive");
  int done = 0;
  int failed = 0;
  StreamingAssetsManager::One()->CopyFirstExtractAssets2PersistentDataPath([&] { ++done; },
                                                                           [&] { ++failed; });
  Step(5);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(Files::Exists(Data("FarmUpdateSourceSave/first_source.wzq.res")));
  EXPECT_THAT(Lines(Engine::LogType::Error).back(), testing::HasSubstr("CopyFileFromAssets"));

  StreamingAssetsManager::One()->LoadAssets("../outside", "x", [&] { ++done; }, [&] { ++failed; });
  StreamingAssetsManager::One()->LoadAssets("filelist.json.png", "/tmp/x", [&] { ++done; });
  Step(5);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(failed, 2);
}

}  // namespace
