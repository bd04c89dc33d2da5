// Archive data: the reader's configuration text, the wrappers' defaults without a handle, and a
// file read out of an archive and an archive downloaded, from Lua.

#include <gtest/gtest.h>

#include "base/json.h"
#include "sdk/cloud/archive/porvin_wzq_data_imp.h"
#include "services_fixture.h"
#include "support/zip_file.h"

namespace Nimbra::Porvin {
namespace {

// The whole text is compared, not parsed, so the order of the keys, the tabs and the line breaks
// count as well as the values. A new field or another indentation in ConfigText means a new
// literal here.
TEST(ArchiveReader, ItsConfigurationEscapesItsTexts) {
  DataWzqInitInfo info;
  info.wzqname = "res.zip";
  // As characters this path is /data/a "b"\c.zip. In the output each quote gains a backslash and
  // the backslash is doubled; the literal below shows more of them because C++ escapes the text
  // once more.
  info.wzqpath = "/data/a \"b\"\\c.zip";
  info.wzqFileSize = 12;
  // The one path comes out twice, as filepath and as url. The fields that info leaves unset still
  // appear with their defaults, such as an empty resfilename and haspassword false.
  EXPECT_EQ(PorvinWzqDataImp::ConfigText(info),
            "{\n"
            "\t\"wzq\": {\n"
            "\t\t\"filelist\": [\n"
            "\t\t\t{\n"
            "\t\t\t\t\"filemetaurl\": \"\",\n"
            "\t\t\t\t\"filename\": \"res.zip\",\n"
            "\t\t\t\t\"filepath\": \"/data/a \\\"b\\\"\\\\c.zip\",\n"
            "\t\t\t\t\"filesize\": 12,\n"
            "\t\t\t\t\"readonly\": true,\n"
            "\t\t\t\t\"resfilename\": \"\",\n"
            "\t\t\t\t\"url\": \"/data/a \\\"b\\\"\\\\c.zip\"\n"
            "\t\t\t}\n"
            "\t\t],\n"
            "\t\t\"haswzq\": true,\n"
            "\t\t\"password\": {\n"
            "\t\t\t\"haspassword\": false,\n"
            "\t\t\t\"value\": \"\"\n"
            "\t\t}\n"
            "\t}\n"
            "}");

  // Init is not called, so the reader has no archive behind it and answers with its defaults. For
  // the file id and the last error that is 0xFFFFFFFF, which is -1 seen as an unsigned 32-bit
  // number.
  const Ref<PorvinWzqDataImp> reader = PorvinWzqDataFactory::CreatePorvinDataMgr();
  EXPECT_EQ(reader->GetFileId("a.txt"), 0xFFFFFFFFu);
  EXPECT_EQ(reader->GetLastError(), 0xFFFFFFFFu);
  Bytes buffer(4);
  std::uint32_t length = 4;
  EXPECT_FALSE(reader->Read(0, 0, buffer, length));
  // This default is true where the others report failure, so a true answer does not prove that the
  // archive is open or the file exists.
  EXPECT_TRUE(reader->IsFileNewestInWzq("not there"));
  EXPECT_FALSE(reader->Uninit());
  EXPECT_FALSE(New<TovikMobile::DataQuery>()->IsDirectory(0));
  // The downloader's default error is 0 and not the reader's 0xFFFFFFFF, so one check cannot serve
  // both wrappers.
  EXPECT_EQ(New<TovikMobile::DataDownloader>()->GetLastError(), 0u);
}

TEST_F(CloudServicesTest, AScriptReadsAFileOutOfAnArchiveAndDownloadsAnother) {
  // The file is longer than the 4000 bytes asked for later, so the 10-byte buffer alone decides
  // how much that read returns.
  const std::string big(5000, 'x');
  WriteZip(folder.Path() + "/res.zip", {{"a.txt", "hello archive"}, {"dir/b.txt", big}},
           {.password = "pass-1"});
  Files::CreateFolders(server->StaticFolder() + "/packs");
  WriteZip(server->StaticFolder() + "/packs/extra.zip", {{"x.txt", "from afar"}});
  // Long brackets keep Lua from reading escapes in the paths. The three names are globals because
  // later chunks, which cannot see another chunk's locals, use them too.
  env->DoString("archive = [==[" + folder.Path() + "/res.zip]==]; data = [==[" + DataFolder() +
                "]==]; packs = [==[" + server->Url("image") + "/packs/]==]");
  // The file holds 13 bytes, so a read from offset 6 returns the last 7, "archive", although 100
  // were asked for and the buffer has 32. Lua strings cannot change in place, which is why the
  // filled buffer comes back as a second result. The downloader, its receiver and the reports stay
  // global for the wait that follows.
  env->DoString(R"(
    local porvin = CS.Nimbra.Porvin
    reader = porvin.PorvinWzqDataFactory.CreatePorvinDataMgr()
    local info = porvin.DataWzqInitInfo()
    info.wzqpath = archive
    info.wzqname = "res.zip"
    info.isHasPwd = true
    info.password = "pass-1"
    assert(reader:Init(info))
    local id = reader:GetFileId("a.txt")
    assert(reader:GetFileName(id) == "a.txt" and reader:GetFileSize(id) == 13)
    local ok, bytes, length = reader:Read(id, 6, string.rep("\0", 32), 100)
    assert(ok and length == 7 and bytes:sub(1, length) == "archive", tostring(length))
    -- A length beyond the buffer reads only what the buffer holds.
    ok, bytes, length = reader:Read(reader:GetFileId("dir/b.txt"), 0, string.rep("\0", 10), 4000)
    assert(ok and length == 10 and #bytes == 10)
    assert(reader:IsDirectory(reader:GetFileId("dir")))
    local package = CS.TovikMobile.TOVIK_PACKAGE_INFO()
    assert(reader.mFinder:GetWzqPackagesInfo(package, 5) == 1)
    assert(package.szPackageName:sub(1, 7) == "res.zip")
    local short = CS.TovikMobile.TOVIK_PACKAGE_INFO()
    short.szPackageFilePath = "short"
    assert(reader.mFinder:GetWzqPackagesInfo(short, 1) == 0, "a name array below 260 bytes")
    assert(short.szPackageFilePath == "short" and short.totalSize == 0)
    assert(reader:Uninit() and not reader:Uninit())

    manager = CS.TovikMobile.TovikMobileDataManager()
    downloader = manager:GetDataDownloader(true)
    receiver = CS.TovikMobile.TovikMobileDownloadCallbackInterface()
    reports = {}
    receiver.DownloadSuccess:Add(function(task) reports[#reports + 1] = "done " .. task end)
    receiver.DownloadError:Add(function(task, code) reports[#reports + 1] = "error " .. task end)
    assert(downloader:Init(receiver))
    local refused = downloader:DownloadLocalData(packs .. "extra.zip", "../out.zip", 1, 0, false)
    assert(not refused, "no path outside the data folder")
    local queued, task = downloader:DownloadLocalData(packs .. "extra.zip", "packs/extra.zip", 1,
                                                       0, false)
    assert(queued and task >= 1)
    assert(downloader:StartDownload())
  )");
  // The condition polls the manager before it looks at the reports. An error adds a report too, so
  // a failed download ends the wait, and the next chunk tells the two apart.
  ASSERT_TRUE(WaitFor("(function() manager:PollCallBack() return #reports > 0 end)()"));
  // Reading the file back through a second reader shows that the relative target of the download
  // was placed under the data folder.
  env->DoString(R"(
    assert(reports[1]:find("^done"), reports[1])
    local fetched = CS.Nimbra.Porvin.PorvinWzqDataImp()
    local info = CS.Nimbra.Porvin.DataWzqInitInfo()
    info.wzqpath = data .. "/packs/extra.zip"
    assert(fetched:Init(info))
    local ok, bytes, length = fetched:Read(fetched:GetFileId("x.txt"), 0, string.rep("\0", 64), 64)
    assert(ok and bytes:sub(1, length) == "from afar")
  )");
  // This comes last so that the logs already cover opening the archive with its password and the
  // download.
  for (const Engine::LogType type :
       {Engine::LogType::Info, Engine::LogType::Warning, Engine::LogType::Error}) {
    for (const std::string& line : Lines(type)) {
      EXPECT_EQ(line.find("pass-1"), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace Nimbra::Porvin
