// On-demand download: the configuration text, and a folder downloaded, paused, resumed and
// restored from Lua against a release tree on the development server.

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "base/json.h"
#include "sdk/cloud/ondemand/brondel_res_mgr_core.h"
#include "services_fixture.h"

namespace Nimbra::Brondel {
namespace {

// Only three fields are set here, so the checks below cover both what was set and the defaults of
// a fresh configuration. The Lua test further down sends such a configuration through a real
// start.
TEST(OnDemandConfig, HoldsItsDefaultsAndEscapesItsTexts) {
  const Ref<BrondelConfig> config = New<BrondelConfig>();
  config->resDir = "res \"x\"";
  config->funDic["f"] = 5;
  config->downloadConfigDic["a"] = 1;
  // Reading the text back as JSON proves the escaping: a bare quote from resDir would end the
  // string early and make the text unparsable.
  const Json parsed = Json::parse(config->ConfigText());
  EXPECT_EQ(parsed["res_dir"], "res \"x\"");
  EXPECT_EQ(parsed["max_down_speed"], 104857600);
  EXPECT_EQ(parsed["max_down_task"], 6);
  EXPECT_EQ(parsed["max_download_pertask"], 3);
  EXPECT_EQ(parsed["remove_old_when_update"], true);
  EXPECT_EQ(parsed["isNormalVerison"], true);
  EXPECT_EQ(parsed["func_dic"], "{}") << "read only for the customised kind";
  // The dictionary travels as JSON text inside a JSON string, so the expected value is the string
  // {"a":1} and not a nested object.
  EXPECT_EQ(parsed["download_config_dic"], R"({"a":1})");
  EXPECT_EQ(parsed["brondel_connector_type"], 1);
  // The size notices a key that is added or lost. The first key also pins the order of writing,
  // since in a sorted object brondel_connector_type would come before res_dir.
  EXPECT_EQ(parsed.size(), 26u);
  EXPECT_EQ(parsed.begin().key(), "res_dir");

  // A manager that was never initialised must still answer: an empty hash, the invalid task id and
  // a refused start. Destroying a null manager only has to return.
  const Ref<BrondelResMgrCore> idle = New<BrondelResMgrCore>();
  EXPECT_EQ(idle->GetFileMd5(0), "");
  EXPECT_EQ(idle->DownloadBatchList({"a"}, false, 1), BrondelFactory::InvalidTaskId);
  EXPECT_FALSE(idle->InitResManager(nullptr, nullptr));
  TovikMobile::TovikMobileBrondel::DestroyTovikMobileBrondelMgr(nullptr);
}

TEST_F(CloudServicesTest, AFolderIsDownloadedPausedResumedAndRestoredFromLua) {
  const std::string content = folder.Path() + "/content";
  Files::WriteAtomically(content + "/Level1/a.bin", std::string(200000, 'a'));
  Files::WriteAtomically(content + "/Level1/b.bin", std::string(300000, 'b'));
  Files::WriteAtomically(content + "/Level1/hello.txt", "hello");
  Files::WriteAtomically(content + "/Other/y.txt", "other");
  Files::WriteAtomically(content + "/Solo/z.txt", "solo");
  // The release tree is packed straight into the folder the server serves. Everything below reads
  // that tree, so a packing failure ends the test here instead of showing up later as a timeout.
  ASSERT_EQ(std::system(fmt::format("'{}/bin/farm-pack' release --from '{}' --to "
                                    "'{}/ondemand/release' --version 1.0.0.1 > /dev/null",
                                    Files::InstallFolder(), content, server->StaticFolder())
                            .c_str()),
            0);
  // b.bin stalls until the faults are cleared, so the task can be paused part-way.
  server->AddFault({{"host", "image"},
                    {"path", "/ondemand/release/Level1/b.bin"},
                    {"mode", "stall"},
                    {"count", 0}});
  env->DoString("tree = [==[" + server->Url("image") + "/ondemand/release]==]");
  // The callbacks only note what they heard, and pump runs one Update before it looks, so each
  // frame of WaitFor moves the manager on by one step. One download at a time per task keeps the
  // files of Level1 in a queue: once b.bin stalls, the count of finished files can rest at 1.
  env->DoString(R"(
    local brondel = CS.Nimbra.Brondel
    mgr = brondel.BrondelFactory.GetInstance():CreateBrondelMgr()
    heard = {}
    receiver = brondel.IBrondelCallBack()
    receiver.InitReturn:Add(function(ok) heard.init = ok end)
    receiver.DownloadBatchReturn:Add(function(task, file, ok, code, kind)
      if kind == brondel.BrondelBatchDownloadType.PBT_BatchTask then heard.batch = ok
      else heard.files = (heard.files or 0) + 1 end
    end)
    receiver.RestoreReturn:Add(function(ok) heard.restored = ok end)
    receiver.DownloadReturn:Add(function(task, file, ok) heard.single = ok end)
    function start()
      local config = brondel.BrondelConfig()
      config.resDir = "res"
      config.brondelServerUrl = tree
      config.maxDownloadsPerTask = 1
      assert(mgr:InitResManager(config, receiver))
    end
    function pump(check) mgr:Update() return check() end
    start()
  )");
  ASSERT_TRUE(WaitFor("pump(function() return heard.init end)"));
  env->DoString(R"(
    task = mgr:DownloadBatchDir("Level1", true, false, 5)
    assert(task ~= CS.Nimbra.Brondel.BrondelFactory.InvalidTaskId)
  )");
  ASSERT_TRUE(WaitFor("pump(function() return heard.files == 1 end)"));
  // A task of lower priority runs beside the stalled one.
  env->DoString(R"(mgr:DownloadFile(mgr:GetFileId("Solo/z.txt"), false, 1))");
  ASSERT_TRUE(WaitFor("pump(function() return heard.single end)"));
  env->DoString(R"(
    assert(mgr:PauseTask(task))
    assert(mgr:IsFileReady(mgr:GetFileId("Level1/a.bin")))
  )");
  // The stall is lifted while the task is paused, so from here on only the pause can hold b.bin
  // back. Without this the next wait would also pass for a task that ignored PauseTask.
  server->ClearFaults();
  // A while of frames in which the paused task must not move on.
  EXPECT_FALSE(WaitFor("pump(function() return heard.batch end)", 0.3));
  env->DoString(R"(
    assert(not heard.batch, "a paused task does not finish")
    assert(not mgr:IsFileReady(mgr:GetFileId("Level1/b.bin")))
    assert(mgr:ResumeTask(task))
  )");
  ASSERT_TRUE(WaitFor("pump(function() return heard.batch end)", 10));
  // The three zeros fill reference parameters, whose new values come back after the result. The
  // total of 3 is a.bin, b.bin and hello.txt, and the hash is the MD5 of the five bytes "hello".
  // The callbacks look up the global heard at each call, so the same receiver fills the new table;
  // with the old one, the next wait would end at once on the first start's init.
  env->DoString(R"(
    local ready, total, readyCount, notReady = mgr:IsBatchDirReady("Level1", true, 0, 0, 0)
    assert(ready and total == 3 and notReady == 0)
    assert(mgr:GetFileMd5(mgr:GetFileId("Level1/hello.txt")) == "5d41402abc4b2a76b9719d911017c592")
    assert(mgr:DownloadBatchList({ "nowhere/x", "../outside" }, false, 1) ==
           CS.Nimbra.Brondel.BrondelFactory.InvalidTaskId)
    mgr:UnInitResManager()

    -- A new start knows nothing until it restores.
    heard = {}
    start()
  )");
  ASSERT_TRUE(WaitFor("pump(function() return heard.init end)"));
  // The files are still on disk from the first run, yet the new start reports them as not ready
  // until the restore has gone through them.
  env->DoString(R"(
    assert(not mgr:IsFileReady(mgr:GetFileId("Level1/a.bin")))
    assert(mgr:StartRestoreFiles(1) ~= CS.Nimbra.Brondel.BrondelFactory.InvalidTaskId)
  )");
  ASSERT_TRUE(WaitFor("pump(function() return heard.restored end)"));
  env->DoString(R"(
    assert(mgr:IsFileReady(mgr:GetFileId("Level1/b.bin")), "restored from the disk")
    mgr:UnInitResManager()
    CS.Nimbra.Brondel.BrondelFactory.GetInstance():ReleaseBrondelMgr()
  )");
  EXPECT_EQ(Files::ReadText(DataFolder() + "/res/Level1/hello.txt"), "hello");
  EXPECT_EQ(Files::ReadText(DataFolder() + "/res/Solo/z.txt"), "solo");
  // Other was part of the release but no task asked for it, so neither the downloads nor the
  // restore may have brought it in.
  EXPECT_FALSE(Files::IsFile(DataFolder() + "/res/Other/y.txt"));
}

}  // namespace
}  // namespace Nimbra::Brondel
