/*
 * Calls the manager's report methods directly and checks how they turn into ends, progress texts
 * and alerts. No request runs, so the records change within the call and no frames are needed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "startup/update/update_fixture.h"

namespace {

using Nimbra::Porvin::NewVersionInfo;
using Nimbra::Porvin::UpdateType;

// What the service reports, handed to the manager directly, with no request running.
class KavoFarmPorvinReportsTest : public UpdateTest {};

// Being the newest outweighs the rest: a forced update with 100 bytes to download still ends
// quietly.
TEST_F(KavoFarmPorvinReportsTest, ANewestVersionEndsWithoutAnAlertWhateverItsType) {
  for (const UpdateType type : {UpdateType::UpdateType_Source, UpdateType::UpdateType_Program,
                                UpdateType::UpdateType_SourceCheckAndSync}) {
    const Ref<NewVersionInfo> info = New<NewVersionInfo>();
    info->updateType = type;
    info->isCurrentNewest = true;
    info->isForce = true;
    info->needDownloadSize = 100;
    // The end detaches the callbacks, so each round has to count from zero and listen again.
    ends_ = 0;
    Listen();
    manager_->OnNoticeNewVersionInfo(info);
    EXPECT_EQ(ends_, 1) << static_cast<int>(type);
  }
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(KavoFarmPorvinReportsTest, ProgressAndErrorsBecomeTheStartScreensTexts) {
  // Stage 31 replaces the service's text with the manager's own, and 1 of 4 becomes 0.25. The
  // third report has a total of zero and must give 0.0 instead of a division by zero.
  manager_->OnUpdateProgressInfo(31, "ignored", 1, 4, false);
  manager_->OnUpdateProgressInfo(94, "下载资源 [1.00MB/4.00MB]", 1, 4, false);
  manager_->OnUpdateProgressInfo(94, "下载资源", 0, 0, true);
  ASSERT_EQ(progress_.size(), 3u);
  EXPECT_EQ(progress_[0], std::make_pair(std::string("正在检查资源完整性"), 0.25f));
  EXPECT_EQ(progress_[1], std::make_pair(std::string("下载资源 [1.00MB/4.00MB]"), 0.25f));
  EXPECT_EQ(progress_[2], std::make_pair(std::string(" 0B/s"), 0.0f));

  // The code 0x80000005 has its top bit set; kept unsigned, it reads 2147483653. The second box
  // carries no error, so its text stays as it is and its button offers the update.
  manager_->OnUpdateMessageBoxInfo("网络错误，请确认网络状态后重试",
                                   Nimbra::Porvin::MessageBoxType::MessageBoxType_Retry, true,
                                   0x80000005u);
  manager_->OnUpdateMessageBoxInfo("继续？", Nimbra::Porvin::MessageBoxType::MessageBoxType_Normal,
                                   false, 0);
  ASSERT_EQ(alerts_.size(), 2u);
  EXPECT_EQ(alerts_[0].msg, "网络错误，请确认网络状态后重试,更新错误:2147483653，是否重试？");
  EXPECT_EQ(alerts_[0].confirm, "重试");
  EXPECT_EQ(alerts_[1].msg, "继续？");
  EXPECT_EQ(alerts_[1].confirm, "更新");
  alerts_[0].onCancel();
  EXPECT_TRUE(Engine::Loop::QuitRequested());
  EXPECT_EQ(ends_, 0);
}

}  // namespace
