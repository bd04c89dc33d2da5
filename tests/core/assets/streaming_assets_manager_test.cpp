/*
 * Checks the copying of packaged files from the streaming-assets folder into the persistent-data
 * folder. A copy only starts at the call and ends during later frames, so each test runs Step
 * before it looks at callbacks, files and log lines. The tests cover success, failure with a
 * callback of its own, and the forms where one callback serves both endings.
 */
#include "core/assets/streaming_assets_manager.h"

#include <gmock/gmock.h>

#include <vector>

#include "base/files.h"
#include "core/assets/assets_fixture.h"

namespace {

using StreamingAssetsManagerTest = AssetsTest;

TEST_F(StreamingAssetsManagerTest, TheFirstRunCopyReplacesAnOlderArchiveWhole) {
  // The packaged names carry an extra .png that the copies lose. The new content is shorter than
  // the old archive, so leftover bytes would be noticed.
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
  // Nothing is placed in the streaming folder, so the copy must fail, and the older archive must
  // not survive it.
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

  // A source that leads out of the streaming folder ends in the failure callback, raising the
  // count from 1 to 2.
  StreamingAssetsManager::One()->LoadAssets("../outside", "x", [&] { ++done; }, [&] { ++failed; });
  Step(5);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(failed, 2);
}

// A caller that gives only the end callback hears it after a failure too, once the error is
// logged, and the file list is still copied after a missing archive.
TEST_F(StreamingAssetsManagerTest, TheOneCallbackFormsEndAfterTheErrorLine) {
  Files::WriteAtomically(folder / "streaming/filelist.json.png", "{}");
  const Ref<StreamingAssetsManager> copier = StreamingAssetsManager::One();
  std::vector<size_t> errorsAtEnd;
  // Notes how many errors were logged at the moment of the callback, so a count of 1 proves the
  // line came before it.
  const auto ended = [&] { errorsAtEnd.push_back(Lines(Engine::LogType::Error).size()); };
  copier->CopyFirstExtractAssets2PersistentDataPath(ended);
  Step(5);
  ASSERT_EQ(errorsAtEnd.size(), 1u);
  EXPECT_EQ(errorsAtEnd[0], 1u);
  EXPECT_FALSE(Files::Exists(Data("FarmUpdateSourceSave/first_source.wzq.res")));
  EXPECT_EQ(Files::ReadText(Data("FarmUpdateSourceSave/filelist.json")), "{}");

  // This source exists, so it is the absolute target that makes the copy fail.
  copier->LoadAssets("filelist.json.png", "/tmp/x", ended);
  copier->LoadAssets("missing.png", "x", ended);
  Step(5);
  ASSERT_EQ(errorsAtEnd.size(), 3u);
  EXPECT_EQ(errorsAtEnd[1], 2u);
  EXPECT_EQ(errorsAtEnd[2], 3u);
}

}  // namespace
