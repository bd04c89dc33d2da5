/*
 * Tests how the Lua core is started and stopped from scripts held in an asset bundle. Each test
 * first calls Load, which writes the bundles, sets up the Lua host and loads the "lua" bundle,
 * since the entry functions find their scripts there. The scripts record what happened in Lua
 * globals, which the tests read back through the host. The host is a shared singleton, while the
 * two structs that receive the script functions belong to the fixture.
 */
#include "core/lua/lua_core_entry.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>

#include "base/scope_exit.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/assets/assets_fixture.h"
#include "core/assets/bundle_files.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/facade/farm_application.h"
#include "core/lua/embla_manager.h"
#include "core/lua/lua_table.h"

namespace {

using testing::HasSubstr;

// The shell's host with a "lua" bundle of `scripts` loaded, as the main-scene step leaves it.
class LuaCoreEntryTest : public AssetsTest {
 protected:
  // The load reports through a callback that sets a local by reference, so it has to finish within
  // the steps taken here. A failed ASSERT leaves only this helper, not the test that called it.
  void Load(const std::map<std::string, std::string>& scripts) {
    const Ref<PersistentAssetsManager> files = PersistentAssetsManager::One();
    WriteBundle(files->GetAssetBundleFilePath(ABType::Module, "Android"),
                {{"AssetBundleManifest.json", R"({"bundles": {"lua": {"dependencies": []}}})"}});
    WriteBundle(files->GetAssetBundleFilePath(ABType::Module, "lua"), scripts);
    EmblaManager::One()->Init();
    const Ref<AssetBundleManager> bundles = AssetBundleManager::One();
    bool loaded = false;
    bundles->Initialize(nullptr, nullptr);
    bundles->LoadAssetBundleAsync(ABType::Module, "lua", [&] { loaded = true; }, nullptr);
    Step(2);
    ASSERT_TRUE(loaded);
  }

  // Numbers are read as text as well: a count of 3 comes back as "3".
  std::string Global(const std::string& name) {
    return EmblaManager::One()->Global()->Get<std::string>(name);
  }

  // Counts whole lines equal to the text, not lines that contain it.
  int Warned(const std::string& text) const {
    const auto lines = Lines(Engine::LogType::Warning);
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }

  LuaCore core;
  LuaProjectHotfix hotfix;
};

TEST_F(LuaCoreEntryTest, TheProjectHotfixRunsBeforeTheCoreWhichStopsOnce) {
  Load({{"ProjectHotfix.lua.txt",
         "order = 'hotfix'\nProjectHotfix = {HotFix = function() "
         "order = order .. ',fixed' end}"},
        {"core.lua.txt",
         "Core = {Start = function() order = order .. ',start' end,\n"
         "  OnDestroy = function() order = order .. ',destroy' end}\n"
         "where = debug.getinfo(1, 'S').source"},
        {"a.b.lua.txt", "dotted = 'a.b'"}});
  LuaCoreEntry::RunProjectHotfix(hotfix);
  LuaCoreEntry::StartLuaCore(core);
  EXPECT_EQ(Global("order"), "hotfix,fixed,start");
  EXPECT_EQ(Global("where"), "@lua#core");
  EXPECT_TRUE(core.OnDestroy);

  // The second stop finds the functions already cleared, so ",destroy" is appended once.
  LuaCoreEntry::StopLuaCore(core, hotfix);
  LuaCoreEntry::StopLuaCore(core, hotfix);
  EXPECT_EQ(Global("order"), "hotfix,fixed,start,destroy");
  EXPECT_FALSE(core.Start || core.OnDestroy || hotfix.HotFix);

  // Found by the last segment of the name; a dot is no folder.
  EmblaManager::One()->DoString("where = nil; require('core'); require('x/y/a.b')");
  // "where" was set to nil first, so its return shows that require ran the core script again.
  EXPECT_EQ(Global("where"), "@lua#core");
  EXPECT_EQ(Global("dotted"), "a.b");
}

TEST_F(LuaCoreEntryTest, ACoreWithoutOnDestroyStartsAndStopsQuietly) {
  Load({{"core.lua.txt", "Core = {Start = function() started = 'yes' end}"}});
  // Stopping before any start must do nothing, as the functions are still empty.
  LuaCoreEntry::StopLuaCore(core, hotfix);
  LuaCoreEntry::StartLuaCore(core);
  EXPECT_EQ(Global("started"), "yes");
  EXPECT_FALSE(core.OnDestroy);
  LuaCoreEntry::StopLuaCore(core, hotfix);
}

TEST_F(LuaCoreEntryTest, MissingScriptsGlobalsAndFunctionsAreErrors) {
  Load({{"core.lua.txt", "local nothing = 1"}, {"ProjectHotfix.lua.txt", "ProjectHotfix = {}"}});
  try {
    EmblaManager::One()->DoString("require('game/nothing')");
    ADD_FAILURE() << "a script that no searcher finds";
  } catch (const std::exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("module 'game/nothing' not found"));
    EXPECT_THAT(failure.what(), HasSubstr("CustomLoaders"));
  }
  EXPECT_THROW(EmblaManager::One()->DoString("require('nothing')"), std::exception);
  // Both names end in "nothing", and the folder part is dropped, so the two attempts log the same
  // line.
  EXPECT_EQ(Warned("lua#nothing lua not find"), 2) << "once per attempt";

  try {
    LuaCoreEntry::StartLuaCore(core);
    ADD_FAILURE() << "a core script that defines no Core";
  } catch (const std::exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("can not assign nil to "));
  }
  // The script does define its table here, but without the HotFix function.
  EXPECT_THROW(LuaCoreEntry::RunProjectHotfix(hotfix), MissingObjectError);
}

TEST_F(LuaCoreEntryTest, ALaterMainSceneKeepsTheEnvironmentWithWhatTheGameMadeInIt) {
  Load({{"core.lua.txt", "Core = {Start = function() starts = (starts or 0) + 1 end}"}});
  const Ref<EmblaManager> host = EmblaManager::One();
  const Ref<Embla::LuaEnv> first = host->env;
  host->DoString("embla.hotfix(CS.FarmApplication, 'GetPlatform', function() return 0 end)");
  // The hotfix outlives its environment, so it is taken back even when the test leaves early.
  const ScopeExit unhook(
      [&] { host->DoString("embla.hotfix(CS.FarmApplication, 'GetPlatform', nil)"); });
  LuaCoreEntry::StartLuaCore(core);
  // A copy taken before the second Init, to show that a function from the first start still works:
  // it makes the count 2, and the next start makes it 3.
  const Callback<void()> start = core.Start;

  host->Init();
  EXPECT_EQ(host->env, first);
  EXPECT_EQ(FarmApplication::One()->GetPlatform(), 0) << "the hotfix stays";
  start();
  LuaCoreEntry::StartLuaCore(core);
  EXPECT_EQ(Global("starts"), "3");
  EXPECT_THROW(host->DoString("require('nothing')"), std::exception);
  EXPECT_EQ(Warned("lua#nothing lua not find"), 1) << "the script loader is added once";
}

}  // namespace
