/*
 * Checks the store that keeps the game's settings, sign-in token and pictures on the device.
 * Settings travel through SetAppData and GetAppData to one JSON file, the token is diverted to the
 * secret store, and pictures become files placed by their address. Most tests read the file
 * straight from disk, so they see what was written and not only what the store remembers. The
 * store is shared through One(), so a test that needs a second start calls Dispose first, and a
 * test that needs an existing file writes it before the first One().
 */
#include "core/assets/persistent_assets_manager.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

#include <filesystem>

#include "base/error.h"
#include "base/files.h"
#include "base/scope_exit.h"
#include "core/assets/assets_fixture.h"
#include "core/lua/embla_manager.h"

namespace {

using testing::HasSubstr;

// Relative to the persistent-data folder, so it is passed through Data() before use.
constexpr const char* kSettings = "FarmAssetsData/PersistentDataConfig.json";

using PersistentAssetsManagerTest = AssetsTest;

// Settings and pictures share one root and downloaded updates have another. The assets and config
// paths end in a slash because callers append a file name directly, while the root paths do not.
TEST_F(PersistentAssetsManagerTest, LaysOutItsFoldersUnderThePersistentDataFolder) {
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  EXPECT_EQ(store->get_PersistentDataPath(), Data("FarmAssetsData"));
  EXPECT_EQ(store->get_PersistentDataConfigPath(), Data(kSettings));
  EXPECT_EQ(store->get_AssetsPath(), Data("FarmAssetsData/Assets/"));
  EXPECT_EQ(store->get_PersistentSourceSavePath(), Data("FarmUpdateSourceSave"));
  EXPECT_EQ(store->get_ConfigPath(), Data("FarmUpdateSourceSave/AssetsData/Config/"));
  EXPECT_EQ(store->GetAssetBundleFilePath(ABType::Module, "Android"),
            Data("FarmUpdateSourceSave/AssetsData/AssetBundles/Module/Android"));
  EXPECT_EQ(store->GetAssetBundleFilePath(ABType::Hero, "hero/h1"),
            Data("FarmUpdateSourceSave/AssetsData/AssetBundles/Hero/hero/h1"));
}

TEST_F(PersistentAssetsManagerTest, AFirstStartWritesOnlyTheCreatorAndKeysKeepTheirOrder) {
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  EXPECT_EQ(Files::ReadText(Data(kSettings)), R"({"Creator":"KavoFarm"})");
  // Reading a key that was never set gives an empty text.
  EXPECT_EQ(store->GetAppData("musicLimit"), "");
  EXPECT_THAT(Lines(Engine::LogType::Info),
              testing::Contains("PersistentDataConfig path " + Data(kSettings)));

  // Setting a key to the empty text keeps it in the file at its old place: musicLimit stays ahead
  // of rankLimit although it was written again later.
  store->SetAppData("musicLimit", "0");
  store->SetAppData("rankLimit", "1");
  store->SetAppData("musicLimit", "");
  const Json document = store->SetAppData("rankLimit", "1");
  EXPECT_EQ(Files::ReadText(Data(kSettings)),
            R"({"Creator":"KavoFarm","AppData":{"musicLimit":"","rankLimit":"1"}})");
  EXPECT_EQ(document, store->Read());
  EXPECT_EQ(store->GetAppData("rankLimit"), "1");

  // Starting afresh drops the whole AppData object, in memory and on disk alike.
  store->CreatConfig();
  EXPECT_EQ(store->GetAppData("rankLimit"), "");
  EXPECT_EQ(Files::ReadText(Data(kSettings)), R"({"Creator":"KavoFarm"})");
}

TEST_F(PersistentAssetsManagerTest, ReadsStoredValuesOfOtherKindsAsText) {
  Files::WriteAtomically(
      Data(kSettings),
      R"({"Creator":"KavoFarm","AppData":{"currentFrameRateType":3,"gone":null,"on":true}})");
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  // The number 3 reads as "3", null reads like a missing key, and true reads as "True" with a
  // capital letter.
  EXPECT_EQ(store->GetAppData("currentFrameRateType"), "3");
  EXPECT_EQ(store->GetAppData("gone"), "");
  EXPECT_EQ(store->GetAppData("on"), "True");
}

TEST_F(PersistentAssetsManagerTest, ADamagedFileIsSetAsideAndTheStoreStartsAfresh) {
  // One text is cut off in the middle of an object. The other nests 100000 arrays, a depth that
  // could exhaust the stack of a recursive parser, so it has to end as an ordinary parse failure
  // too.
  for (const std::string& damaged : {std::string("{\"Creator\":"), std::string(100000, '[')}) {
    Files::CreateFolders(Data("FarmAssetsData"));
    Files::WriteAtomically(Data(kSettings), damaged);
    const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
    EXPECT_EQ(store->GetAppData("x"), "");
    EXPECT_EQ(Files::ReadText(Data(kSettings)), R"({"Creator":"KavoFarm"})");
    EXPECT_THAT(Lines(Engine::LogType::Error).back(), HasSubstr("set aside"));
    // Without this the second round would get the same store back and never read the second
    // damaged file.
    store->Dispose();
  }
  // The second damaged file takes a numbered name, so the first one set aside is not overwritten.
  EXPECT_EQ(Files::ReadText(Data(kSettings) + ".damaged"), "{\"Creator\":");
  EXPECT_EQ(Files::ReadText(Data(kSettings) + ".damaged2").size(), 100000u);
}

TEST_F(PersistentAssetsManagerTest, AFailedWriteKeepsTheOldFileAndTheNextOneSavesTheChange) {
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  store->SetAppData("openid", "1");
  const std::string before = Files::ReadText(Data(kSettings));
  // A file size limit makes the write fail, whoever runs the test.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // The default action of SIGXFSZ ends the process. Ignored, the signal lets the write return an
  // error that the store can handle.
  signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The present file is 47 bytes and fits in 64, but one with a value of 200 characters does not.
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  {
    const ScopeExit restore([&] { setrlimit(RLIMIT_FSIZE, &saved); });
    EXPECT_NO_THROW(store->SetAppData("openid", std::string(200, 'x')));
    EXPECT_EQ(Files::ReadText(Data(kSettings)), before);
    // The new value stays in memory although the file still holds the old one.
    EXPECT_EQ(store->GetAppData("openid"), std::string(200, 'x'));
  }
  // Each save writes the whole document, so storing uin also brings the openid that failed earlier
  // to disk. The limit has to be lifted by now, which the end of the block above did.
  store->SetAppData("uin", "2");
  const Json file = ParseJson(Files::ReadText(Data(kSettings)));
  EXPECT_EQ(file["AppData"]["openid"], std::string(200, 'x'));
  EXPECT_EQ(file["AppData"]["uin"], "2");
}

TEST_F(PersistentAssetsManagerTest, TheSignInTokenStaysOutOfThePlainFile) {
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  store->SetAppData("openid", "o1");
  store->SetAppData("access_token", "secret-token-1");
  EXPECT_EQ(Files::ReadText(Data(kSettings)),
            R"({"Creator":"KavoFarm","AppData":{"openid":"o1"}})");
  EXPECT_EQ(store->GetAppData("access_token"), "secret-token-1");

  // The fixture puts the sealed secrets file below this folder too, so the walk also proves that
  // the token is not readable there.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Data(""))) {
    if (entry.is_regular_file()) {
      EXPECT_THAT(Files::ReadText(entry.path()), testing::Not(HasSubstr("secret-token-1")))
          << entry.path();
    }
  }
  store->SetAppData("access_token", "");
  EXPECT_EQ(store->GetAppData("access_token"), "");

  // Starting the settings afresh discards the token with the rest.
  store->SetAppData("access_token", "secret-token-2");
  store->CreatConfig();
  EXPECT_EQ(store->GetAppData("access_token"), "");
  // A newly made store has no memory of the token, so an empty answer now means it is gone from
  // storage as well.
  store->Dispose();
  EXPECT_EQ(PersistentAssetsManager::One()->GetAppData("access_token"), "");
}

// The token is still readable after the move, and the plain file is rewritten without it while uin
// stays.
TEST_F(PersistentAssetsManagerTest, ATokenInAnOlderFileMovesIntoTheSecretStore) {
  Files::WriteAtomically(Data(kSettings),
                         R"({"Creator":"KavoFarm","AppData":{"access_token":"old","uin":"7"}})");
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  EXPECT_EQ(store->GetAppData("access_token"), "old");
  EXPECT_EQ(Files::ReadText(Data(kSettings)), R"({"Creator":"KavoFarm","AppData":{"uin":"7"}})");
}

TEST_F(PersistentAssetsManagerTest, ASecretStoreThatFailsStillLetsTheSettingsComeUp) {
  // Behaves like a locked store: nothing can be read, and both storing and removing throw.
  struct Failing : ::SecretStore {
    std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
    void Set(const std::string&, const std::string&) override { throw FileError("locked"); }
    void Remove(const std::string&) override { throw FileError("locked"); }
  };
  ::SecretStore::Install(std::make_shared<Failing>());
  const ScopeExit restore([] { ::SecretStore::Install(nullptr); });
  Files::WriteAtomically(Data(kSettings),
                         R"({"Creator":"KavoFarm","AppData":{"access_token":"old","uin":"7"}})");
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  EXPECT_EQ(store->GetAppData("uin"), "7");
  // The token never stays in the plain file, even when the secret store cannot take it.
  EXPECT_EQ(Files::ReadText(Data(kSettings)), R"({"Creator":"KavoFarm","AppData":{"uin":"7"}})");
  // Neither storing a token nor starting afresh lets the secret store's failure reach the caller.
  EXPECT_NO_THROW(store->SetAppData("access_token", "new"));
  EXPECT_NO_THROW(store->CreatConfig());
}

TEST_F(PersistentAssetsManagerTest, PicturesLieBelowThePicturesFolderByTheirAddress) {
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  const std::string url = "https://image.farm.localhost/res/Assets/a/b/c.png";
  EXPECT_EQ(store->GetFileDirectoryByUrl(url), Data("FarmAssetsData/Assets/a/b"));
  EXPECT_EQ(store->GetFileNameByUrl(url), "c.png");
  // Without an Assets folder in the address only the file name counts, and with two of them the
  // last one decides, so both pictures land directly in the assets folder.
  EXPECT_EQ(store->GetFileDirectoryByUrl("https://h/icons/d.png"), Data("FarmAssetsData/Assets/"));
  EXPECT_EQ(store->GetFileDirectoryByUrl("https://h/Assets/x/Assets/d.png"),
            Data("FarmAssetsData/Assets/"));

  EXPECT_FALSE(store->CheckSprite(url));
  store->WriteSprite(url, ToBytes("png1"));
  // The second picture is shorter than the first, so a leftover byte of "png1" would show in the
  // reads below.
  store->WriteSprite(url, ToBytes("png"));
  EXPECT_TRUE(store->CheckSprite(url));
  EXPECT_EQ(store->ReadSprite(url), ToBytes("png"));
  EXPECT_EQ(Files::ReadText(Data("FarmAssetsData/Assets/a/b/c.png")), "png");
  EXPECT_THROW(store->ReadSprite("https://h/Assets/never.png"), FileError);
}

TEST_F(PersistentAssetsManagerTest, NamesFromOutsideNeverLeadOutOfTheirFolder) {
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  using namespace std::string_literals;
  // The s suffix builds each text with its full length. As a plain literal, the name with a zero
  // byte would end at that byte and the case would test nothing.
  for (const std::string& url :
       {"https://h/Assets/../../../evil.png"s, "https://h/Assets/a/.."s, "https://h/Assets/a/"s,
        "https://h/Assets/a\0b.png"s, "https://h/Assets/a\\..\\b.png"s}) {
    EXPECT_THROW(store->WriteSprite(url, ToBytes("x")), FileError) << url;
    // The same address that makes a write throw is merely reported as absent here, so a check
    // needs no error handling.
    EXPECT_FALSE(store->CheckSprite(url)) << url;
  }
  for (const std::string& name : {"../x"s, "/etc/passwd"s, "a/../../b"s, ""s, "a\0b"s}) {
    EXPECT_THROW(store->ReadConfig(name), FileError) << name;
    EXPECT_THROW(store->GetAssetBundleFilePath(ABType::Other, name), FileError) << name;
  }
  EXPECT_FALSE(Files::Exists(Data("evil.png")));
  // An ordinary name still works, so the refusals above do not come from a reader that rejects
  // everything.
  Files::WriteAtomically(store->get_ConfigPath() + "others.xml", "<data/>");
  EXPECT_EQ(store->ReadConfig("others.xml"), ToBytes("<data/>"));
}

TEST_F(PersistentAssetsManagerTest, TheBrowserBuildKeepsPicturesInMemory) {
  const Ref<EmblaManager> host = EmblaManager::One();
  host->Init();
  host->DoString("embla.hotfix(CS.FarmApplication, 'GetPlatform', function() return 0 end)");
  // The hook sits on the class and not on one object, so it is taken back when the test ends,
  // whichever way that happens.
  const ScopeExit unhook(
      [&] { host->DoString("embla.hotfix(CS.FarmApplication, 'GetPlatform', nil)"); });
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  const std::string url = "https://h/Assets/a.png";
  EXPECT_FALSE(store->CheckSprite(url));
  // A picture that was never written reads as empty bytes here, where the store on disk throws
  // FileError.
  EXPECT_EQ(store->ReadSprite(url), Bytes());
  store->WriteSprite(url, ToBytes("p"));
  EXPECT_TRUE(store->CheckSprite(url));
  EXPECT_EQ(store->ReadSprite(url), ToBytes("p"));
  EXPECT_FALSE(Files::Exists(Data("FarmAssetsData/Assets/a.png")));
}

}  // namespace
