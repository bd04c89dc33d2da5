#include <gmock/gmock.h>

#include "core/assets/asset_bundle_manager.h"
#include "core/assets/bundle_files.h"
#include "core/lua/embla_manager.h"
#include "core/net/net_fixture.h"
#include "engine/assets/text_asset.h"

namespace {

using AssetBundleDownloadTest = NetTest;

// The per-bundle step of a build that fetches its bundles from a web server: the bundle file's
// address is the server's, as such a build's folders give it.
TEST_F(AssetBundleDownloadTest, ADownloadedBundleIsEnteredUnderItsNameAndAFailureIsHeard) {
  WriteBundle(folder / "farm", {{"seed.txt", "planted"}});
  Serve("bundles/farm", Files::ReadText(folder / "farm"));
  EmblaManager::One()->Init();
  EmblaManager::One()->DoString(
      "embla.hotfix(CS.AssetBundleManager, 'GetBundleFile', "
      "function(self, kind, name) return '" +
      Url("image", "/bundles/") + "' .. name end)");
  const Ref<AssetBundleManager> manager = AssetBundleManager::One();
  manager->Initialize(nullptr, nullptr);

  int failed = 0;
  bool ended = false;
  manager->StartRoutine([](Ref<AssetBundleManager> self, int* failures,
                           bool* done) -> Engine::Routine {
    // Locals, not temporaries of the co_await expression, which this compiler destroys twice.
    const Action failure = [failures] { ++*failures; };
    for (const std::string name : {"farm", "gone"}) {
      Engine::Routine download = self->_WebGLLoadAssetBundleAsync(ABType::Module, name, failure);
      co_await std::move(download);
    }
    *done = true;
  }(manager, &failed, &ended));
  RunUntil([&] { return ended; });
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(manager->GetAllLoadedAssetBundles(), "farm, ");
  EXPECT_EQ(manager->LoadAsset<Engine::TextAsset>("farm#seed.txt")->get_text(), "planted");
  EmblaManager::One()->DoString("embla.hotfix(CS.AssetBundleManager, 'GetBundleFile', nil)");
}

}  // namespace
