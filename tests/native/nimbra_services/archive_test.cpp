// Archive data: a zip archive read, walked and listed through the entries, and an archive
// downloaded from the development server and read in its turn.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"
#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"
#include "support/dev_server.h"
#include "support/temp_folder.h"
#include "support/zip_file.h"

namespace {

// Text whose content depends on the position, so a read from a wrong offset is noticed. With i * 7
// alone the letters would repeat every 26 characters; adding i / 13 stretches that to 169.
// Position 1 gives 'h', and position 13 gives (91 + 1) % 26 = 14, which is 'o'.
std::string Pattern(size_t size) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
  return text;
}

// Builds the configuration for a manager with a single archive. The listed filename is always
// res.zip, whatever file the path names, and an empty password turns haspassword off.
std::string Config(const std::string& path, const std::string& password = "") {
  return WriteJson(
      {{"wzq",
        {{"filelist", {{{"filemetaurl", ""}, {"filename", "res.zip"}, {"filepath", path}}}},
         {"haswzq", true},
         {"password", {{"haspassword", !password.empty()}, {"value", password}}}}}});
}

// The handles of one opened archive. Zero means not obtained, so a query of 0 tells a test that
// opening failed.
struct Opened {
  uint64_t manager = 0, reader = 0, query = 0;
};

// Creates the manager, initialises it with the configuration, and only then asks for the reader
// and the query. If initialisation fails the manager is still returned, so that the caller can ask
// it for the error. Releasing the manager is left to the caller.
Opened Open(const std::string& config) {
  Opened opened;
  opened.manager = NATIVE_CALL("nimbra", CreateDataManager)();
  if (!NATIVE_CALL("nimbra", InitDataManager)(opened.manager, static_cast<uint32_t>(config.size()),
                                              reinterpret_cast<const uint8_t*>(config.data()))) {
    return opened;
  }
  opened.reader = NATIVE_CALL("nimbra", GetDataReader)(opened.manager);
  opened.query = NATIVE_CALL("nimbra", GetDataQuery)(opened.manager);
  return opened;
}

// Looks up the id, sizes the buffer from the entry and reads from offset 0. The length goes in as
// room and comes back as bytes read, so the text is cut to it. A failed read returns a marker that
// no test archive holds as content, which keeps it apart from an empty file.
std::string ReadWhole(const Opened& opened, const std::string& name) {
  const uint32_t id = NATIVE_CALL("nimbra", GetIFileId)(opened.query, name.c_str());
  std::string content(NATIVE_CALL("nimbra", GetIFileSize)(opened.query, id), '\0');
  uint32_t length = static_cast<uint32_t>(content.size());
  if (!NATIVE_CALL("nimbra", Read)(opened.reader, id, 0, reinterpret_cast<uint8_t*>(content.data()),
                                   &length)) {
    return "(unreadable)";
  }
  content.resize(length);
  return content;
}

TEST(ArchiveData, ReadsWalksAndListsAZipArchive) {
  TempFolder folder;
  const std::string big = Pattern(100000);
  // "dir" and "dir/sub" exist only as parts of file names, so the library has to derive the
  // folders itself.
  WriteZip(folder / "res.zip",
           {{"a.txt", "hello archive"}, {"dir/b.bin", big}, {"dir/sub/c.txt", "deep"}});
  const Opened opened = Open(Config(folder / "res.zip"));
  ASSERT_NE(opened.query, 0u);
  EXPECT_EQ(ReadWhole(opened, "a.txt"), "hello archive");

  // A read at an offset of a compressed file, and one that asks for more than is left.
  const uint32_t id = NATIVE_CALL("nimbra", GetIFileId)(opened.query, "dir/b.bin");
  uint8_t buffer[32];
  // The filler shows whether a read writes past the length it was given.
  std::memset(buffer, 0xEE, sizeof buffer);
  uint32_t length = 16;
  ASSERT_TRUE(NATIVE_CALL("nimbra", Read)(opened.reader, id, 50000, buffer, &length));
  EXPECT_EQ(length, 16u);
  // An offset deep inside the entry must be counted in unpacked bytes.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 16), big.substr(50000, 16));
  EXPECT_EQ(buffer[16], 0xEE);
  // Asking for 32 bytes at 99990 of 100000 leaves 10, so the read succeeds and shortens the
  // length.
  length = 32;
  ASSERT_TRUE(NATIVE_CALL("nimbra", Read)(opened.reader, id, 99990, buffer, &length));
  EXPECT_EQ(length, 10u);
  length = 4;
  // An offset beyond the end is a failure, not a successful read of nothing.
  EXPECT_FALSE(NATIVE_CALL("nimbra", Read)(opened.reader, id, 200000, buffer, &length));
  EXPECT_EQ(NATIVE_CALL("nimbra", GetIFileId)(opened.query, "missing"), 0xFFFFFFFFu);

  // The walk of the top and of a folder whose entry the archive does not list.
  const auto walk = [&](uint32_t folderId) {
    std::vector<std::string> names;
    NimbraFindFileInfo info{};
    const uint32_t find = NATIVE_CALL("nimbra", TovikFindFirstFile)(opened.query, folderId, &info);
    if (find == 0) return names;
    // The first call already filled in a record, so it is used before the next one is asked for.
    do {
      char* name = NATIVE_CALL("nimbra", GetIFileName)(opened.query, info.fileId);
      names.push_back(std::string(name) + (info.isDirectory ? "/" : ""));
      // The name is handed over as allocated memory and belongs to the caller; it is copied into
      // the list before being freed.
      std::free(name);
    } while (NATIVE_CALL("nimbra", TovikFindNextFile)(opened.query, find, &info));
    EXPECT_TRUE(NATIVE_CALL("nimbra", TovikFindClose)(opened.query, find));
    return names;
  };
  // Only one level is listed: the files below dir do not show up here.
  EXPECT_EQ(walk(0xFFFFFFFF), (std::vector<std::string>{"a.txt", "dir/"}));
  const uint32_t dir = NATIVE_CALL("nimbra", GetIFileId)(opened.query, "dir");
  EXPECT_TRUE(NATIVE_CALL("nimbra", IsIFileDir)(opened.query, dir));
  // Names come back as full paths from the top of the archive, not relative to the folder walked.
  EXPECT_EQ(walk(dir), (std::vector<std::string>{"dir/b.bin", "dir/sub/"}));

  // Room for no record: nothing is written, and the count still comes back.
  NimbraPackageInfo packages[2];
  std::memset(packages, 0xEE, sizeof packages);
  EXPECT_EQ(NATIVE_CALL("nimbra", GetWzqPackagesInfo)(opened.query, packages, 0), 1u);
  // Still the filler byte, so nothing was written.
  EXPECT_EQ(static_cast<uint8_t>(packages[0].szPackageName[0]), 0xEE);
  EXPECT_EQ(NATIVE_CALL("nimbra", GetWzqPackagesInfo)(opened.query, packages, 5), 1u);
  EXPECT_STREQ(packages[0].szPackageName, "res.zip");
  EXPECT_EQ(packages[0].totalSize, std::filesystem::file_size(folder / "res.zip"));
  // One archive fills one record, and the second must stay untouched.
  EXPECT_EQ(static_cast<uint8_t>(packages[1].szPackageName[0]), 0xEE);

  EXPECT_TRUE(NATIVE_CALL("nimbra", UnitDataManager)(opened.manager));
  NATIVE_CALL("nimbra", ReleaseDataManager)(opened.manager);
  // After the release the old query handle must be answered like an unknown name, not followed to
  // freed data.
  EXPECT_EQ(NATIVE_CALL("nimbra", GetIFileId)(opened.query, "a.txt"), 0xFFFFFFFFu);
}

TEST(ArchiveData, APasswordOpensEncryptedEntriesAndAMissingArchiveFails) {
  TempFolder folder;
  WriteZip(folder / "secret.zip", {{"s.txt", "sealed"}}, {.password = "pass-1"});
  EXPECT_EQ(ReadWhole(Open(Config(folder / "secret.zip", "pass-1")), "s.txt"), "sealed");
  // A wrong password must make the read fail, not hand over undecrypted bytes.
  EXPECT_EQ(ReadWhole(Open(Config(folder / "secret.zip", "wrong")), "s.txt"), "(unreadable)");
  const Opened missing = Open(Config(folder / "none.zip"));
  EXPECT_EQ(missing.query, 0u);
  // The failed manager keeps its error and can still be asked for it.
  EXPECT_NE(NATIVE_CALL("nimbra", GetLastDataMgrError)(missing.manager), 0u);
}

TEST(ArchiveData, AnArchiveFileIsHadOnlyFromAnOpenedArchiveThatHoldsIt) {
  TempFolder folder;
  WriteZip(folder / "res.zip", {{"a.txt", "hello"}, {"dir/b.txt", "b"}});
  // Never initialised: it hands out a downloader, but has no archive to take a file from.
  const uint64_t bare = NATIVE_CALL("nimbra", CreateDataManager)();
  const uint64_t bareLoader = NATIVE_CALL("nimbra", GetDataDownloader)(bare, 0);
  uint32_t task = 0;
  EXPECT_FALSE(NATIVE_CALL("nimbra", DownloadWzqData)(bareLoader, 0, 1, &task));
  EXPECT_NE(NATIVE_CALL("nimbra", GetLastDownloaderError)(bareLoader), 0u);

  const Opened opened = Open(Config(folder / "res.zip"));
  ASSERT_NE(opened.query, 0u);
  const uint64_t loader = NATIVE_CALL("nimbra", GetDataDownloader)(opened.manager, 0);
  // The callbacks are passed as plain function pointers, so their lambdas cannot capture and need
  // storage that outlives the call.
  static std::vector<std::string> heard;
  void* callback = NATIVE_CALL("nimbra", CreateDownlaodMgrCallBack)(
      [](void*, uint32_t task, uint32_t) { heard.push_back("error " + std::to_string(task)); },
      [](void*, uint32_t task) { heard.push_back("done " + std::to_string(task)); }, nullptr,
      nullptr);
  ASSERT_TRUE(NATIVE_CALL("nimbra", InitDataDownloader)(loader, callback));
  const uint32_t file = NATIVE_CALL("nimbra", GetIFileId)(opened.query, "a.txt");
  const uint32_t dir = NATIVE_CALL("nimbra", GetIFileId)(opened.query, "dir");
  // A folder, an id beyond the few entries of this archive, and the value that stands for an
  // unknown name.
  for (const uint32_t refused : {dir, 99u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(NATIVE_CALL("nimbra", DownloadWzqData)(loader, refused, 1, &task)) << refused;
  }
  EXPECT_NE(NATIVE_CALL("nimbra", GetLastDownloaderError)(loader), 0u);
  ASSERT_TRUE(NATIVE_CALL("nimbra", DownloadWzqData)(loader, file, 1, &task));
  // The file is already in the local archive, so neither a server nor StartDownload is needed. The
  // finished task is reported by the manager's poll, and one poll must be enough.
  NATIVE_CALL("nimbra", DataMgrPollCallback)(opened.manager);
  EXPECT_EQ(heard, std::vector<std::string>{"done " + std::to_string(task)});

  // The callback object goes first and the managers after it; no poll follows that could still use
  // it.
  NATIVE_CALL("nimbra", DestroyDownlaodMgrCallBack)(callback);
  NATIVE_CALL("nimbra", ReleaseDataManager)(opened.manager);
  NATIVE_CALL("nimbra", ReleaseDataManager)(bare);
}

// At namespace scope because the callbacks cannot capture. It is not emptied during the test, so
// the final count covers both downloads.
std::vector<std::string> reports;

TEST(ArchiveData, DownloadsAnArchiveAndReadsIt) {
  DevServer server;
  TempFolder data;
  Files::CreateFolders(server.StaticFolder() + "/packs");
  WriteZip(server.StaticFolder() + "/packs/extra.zip", {{"x.txt", "from afar"}});
  Deployment::Load(server.DeploymentFile());
  NativeLibraries::SetHost({.dataFolder = data.Path()});
  // Earlier tests in this process may have loaded the library already, so the restart follows once
  // the deployment and the data folder are set.
  NativeLibraries::RestartLoaded();

  const uint64_t manager = NATIVE_CALL("nimbra", CreateDataManager)();
  const uint64_t downloader = NATIVE_CALL("nimbra", GetDataDownloader)(manager, 1);
  void* callback = NATIVE_CALL("nimbra", CreateDownlaodMgrCallBack)(
      [](void*, uint32_t task, uint32_t code) {
        reports.push_back("error " + std::to_string(task) + " " + std::to_string(code));
      },
      [](void*, uint32_t task) { reports.push_back("done " + std::to_string(task)); },
      [](void*, uint32_t task, const NimbraDownloadInfo* info) {
        reports.push_back("progress " + std::to_string(task) + " " +
                          std::to_string(info->downloadSize));
      },
      nullptr);
  ASSERT_TRUE(NATIVE_CALL("nimbra", InitDataDownloader)(downloader, callback));
  uint32_t task = 0;
  const std::string url = server.Url("image") + "/packs/extra.zip";
  // Targets are relative to the data folder. One that climbs out of it and an absolute one are
  // refused before any task is made, which is why the accepted download below is still number 1.
  EXPECT_FALSE(
      NATIVE_CALL("nimbra", DownloadLocalData)(downloader, url.c_str(), "../out.zip", 1, &task, 0));
  EXPECT_FALSE(NATIVE_CALL("nimbra", DownloadLocalData)(downloader, url.c_str(), "/etc/out.zip", 1,
                                                        &task, 0));
  ASSERT_TRUE(NATIVE_CALL("nimbra", DownloadLocalData)(downloader, url.c_str(), "packs/extra.zip",
                                                       1, &task, 0));
  ASSERT_TRUE(NATIVE_CALL("nimbra", StartDownload)(downloader));
  // Waits at least five seconds in all, but stops as soon as the two expected reports are in.
  // Polling delivers the reports, so sleeping alone would not be enough.
  for (int i = 0; i < 5000 && reports.size() < 2; ++i) {
    NATIVE_CALL("nimbra", DataMgrPollCallback)(manager);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::string size =
      std::to_string(std::filesystem::file_size(server.StaticFolder() + "/packs/extra.zip"));
  // One progress report with the full size comes before the completion, and the order matters.
  EXPECT_EQ(reports, (std::vector<std::string>{"progress 1 " + size, "done 1"}));
  // Opens the file at its place under the data folder, which proves both the target path and the
  // content.
  EXPECT_EQ(ReadWhole(Open(Config(data / "packs/extra.zip")), "x.txt"), "from afar");

  // Once the callback object is gone, a finished task reaches nobody.
  NATIVE_CALL("nimbra", DestroyDownlaodMgrCallBack)(callback);
  // The server has no such file, so this task would end in an error report if anyone were still
  // listening.
  const std::string missing = server.Url("image") + "/packs/none.zip";
  ASSERT_TRUE(NATIVE_CALL("nimbra", DownloadLocalData)(downloader, missing.c_str(), "none.zip", 1,
                                                       &task, 0));
  // Gives the failure 300 ms or more to arrive. Nothing can be waited for here, as the expected
  // result is silence.
  for (int i = 0; i < 300; ++i) {
    NATIVE_CALL("nimbra", DataMgrPollCallback)(manager);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(reports.size(), 2u);
  NATIVE_CALL("nimbra", ReleaseDataManager)(manager);
}

}  // namespace
