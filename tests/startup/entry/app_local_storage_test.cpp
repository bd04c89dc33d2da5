/*
 * Drives the key-value store through its singleton and compares what it returns with the JSON text
 * it leaves on disk. Between two stores the old one is disposed and the engine stepped, so that
 * the next `One()` has to start from the file again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/files.h"
#include "base/json.h"
#include "startup/entry/app_local_storage_standalone.h"
#include "support/engine_fixture.h"
#include "support/fresh_start.h"

/// The store's file lies in the working directory, which every test starts in, empty.
class LocalStorageTest : public EngineTest {
 protected:
  std::string File() const { return folder_ + "/localStorage.json"; }

  const std::string folder_ = FreshStart::WorkingFolder();
};

TEST_F(LocalStorageTest, ItemsAreKeptInTheFileOfTheWorkingDirectory) {
  const Ref<AppLocalStorage_Standalone> store = AppLocalStorage_Standalone::One();
  EXPECT_EQ(AppLocalStorage_Standalone::get_LocalStorageJsonFileName(), File());
  EXPECT_EQ(Files::ReadText(File()), "{}") << "a missing file is written at once";
  EXPECT_EQ(store->GetItem("openid"), "");

  store->SetItem("openid", "p1");
  store->SetItem("volume", "0.5");
  // Setting a key again replaces its value: three calls leave two members in the file.
  store->SetItem("openid", "p2");
  EXPECT_EQ(store->GetItem("openid"), "p2");
  // Both sides are parsed, so member order and spacing don't matter.
  EXPECT_EQ(ParseJson(Files::ReadText(File())), ParseJson(R"({"openid": "p2", "volume": "0.5"})"));

  store->RemoveItem("openid");
  store->RemoveItem("never-set");
  EXPECT_EQ(store->GetItem("openid"), "");
  EXPECT_EQ(ParseJson(Files::ReadText(File())), ParseJson(R"({"volume": "0.5"})"));

  // A new store reads what the old one wrote.
  store->Dispose();
  Step();
  EXPECT_EQ(AppLocalStorage_Standalone::One()->GetItem("volume"), "0.5");
}

TEST_F(LocalStorageTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  // Text that breaks off, an array where an object is expected, and an object whose value is a
  // number instead of a string.
  for (const char* damaged : {"{\"openid\": ", "[\"openid\"]", R"({"openid": 7})"}) {
    Files::WriteAtomically(File(), damaged);
    const Ref<AppLocalStorage_Standalone> store = AppLocalStorage_Standalone::One();
    EXPECT_EQ(store->GetItem("openid"), "") << damaged;
    EXPECT_EQ(Files::ReadText(File()), "{}") << damaged;
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      // The copy is recognised by its content, as its name isn't fixed here. It is removed so that
      // the next round, and the count at the end, don't find it.
      if (entry.path().filename() != "localStorage.json" &&
          Files::ReadText(entry.path()) == damaged) {
        kept = true;
        std::filesystem::remove(entry.path());
      }
    }
    EXPECT_TRUE(kept) << "the damaged file is kept beside the new one: " << damaged;
    store->Dispose();
    Step();
  }
  // An empty file is an empty store, not a damaged one.
  Files::WriteAtomically(File(), "");
  EXPECT_EQ(AppLocalStorage_Standalone::One()->GetItem("openid"), "");
  // One entry means that no copy was set aside.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}
